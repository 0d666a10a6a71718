#include "platform/PictureLoader.h"

#include "platform/EpsPreview.h"
#include "platform/PictDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace platform {

namespace {

// Larger than any picture the program ships or meets; a bigger file is not read into memory.
constexpr qint64 kMaxPictureFileSize = qint64(64) * 1024 * 1024;

bool hasPictSuffix(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"pct" || suffix == u"pict" || suffix == u"pic";
}

} // namespace

QImage loadPicture(const QString &path)
{
    // An EPS file is seen through its preview; no image plugin must guess at its bytes.
    if (std::optional<QImage> eps = loadEpsPreview(path))
        return *eps;
    // Only regular files: opening a named pipe would wait forever.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureFileSize)
        return {};
    const QByteArray bytes = file.read(kMaxPictureFileSize);
    // Qt reads no PICT, and a PICT file has no magic number at its start: the content is
    // tried as a picture first. A file that only happens to look like one still reaches
    // Qt's readers, unless its name says it is a PICT.
    if (isPict(bytes)) {
        QImage picture = decodePict(bytes);
        if (!picture.isNull() || hasPictSuffix(path))
            return picture;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.read();
}

} // namespace platform
