#include "platform/PictureLoader.h"

#include <QImageReader>

namespace platform {

QImage loadPicture(const QString &path)
{
    QImageReader reader(path);
    return reader.read();
}

} // namespace platform
