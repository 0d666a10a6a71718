#pragma once

#include <QString>

#include <cstdint>

namespace update {

// The version as the update check sends it: the three numbers in plain decimal, one after
// another without a separator (1.3.2 gives "132"; 1.1.10 and 1.11.0 both give "1110").
[[nodiscard]] QString versionText(std::int32_t major, std::int32_t minor, std::int32_t bug);

// The running application's version text, as above, and its long version text.
[[nodiscard]] QString applicationVersionText();
[[nodiscard]] QString applicationLongVersion();

} // namespace update
