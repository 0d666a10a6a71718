#include "platform/PictureLoader.h"

#include "platform/EpsPreview.h"

#include <QImageReader>

namespace platform {

QImage loadPicture(const QString &path)
{
    // An EPS file is seen through its preview; no image plugin must guess at its bytes.
    if (std::optional<QImage> eps = loadEpsPreview(path))
        return *eps;
    QImageReader reader(path);
    return reader.read();
}

} // namespace platform
