#pragma once

// A sound one-page PDF whose catalog and page tree lie in a compressed object stream that
// inflates to a given size: a file of a few hundred kilobytes that makes the PDF library hold
// hundreds of megabytes once it is opened.

#include <QByteArray>

namespace inflatingpdf {

// The file's bytes; the object stream inflates to at least inflatedBytes.
[[nodiscard]] QByteArray make(qint64 inflatedBytes);

} // namespace inflatingpdf
