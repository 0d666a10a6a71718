#pragma once

#include <QImage>
#include <QString>

namespace platform {

// Opens a file as a picture: any image format Qt reads, and QuickDraw PICT files.
// A file that is missing or is no picture gives a null image.
[[nodiscard]] QImage loadPicture(const QString &path);

} // namespace platform
