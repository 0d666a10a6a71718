#pragma once

#include <QString>

#include <cstdint>

namespace windowtitle {

// The main window's title for a version: "PDFQuorvel Ver", the major number, ".", then the minor
// and revision numbers with no separator, each in plain decimal (1.3.2 gives
// "PDFQuorvel Ver1.32", 1.10.0 gives "PDFQuorvel Ver1.100").
[[nodiscard]] QString forVersion(std::int32_t major, std::int32_t minor, std::int32_t bug);

} // namespace windowtitle
