/*
 * Extracts a preview picture from an EPS file. For a DOS EPS binary it reads the 30-byte header,
 * tries the TIFF section through Qt's image reader, and falls back to the PostScript section. For
 * plain PostScript it scans line by line for an EPSI %%BeginPreview block and unpacks its hex
 * digits into a grey image. loadEpsPreview reads only the header and the sections it needs from
 * disk, with caps on each read, while epsPreview works on a file already in memory; both end in
 * epsiPreview.
 */
#include "platform/EpsPreview.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace platform {

namespace {

// Reading more PostScript than this to find an EPSI bitmap is not worth it: the bitmap sits
// right after the header comments.
constexpr qint64 MaximumPostScriptRead = 16 * 1024 * 1024;
// A TIFF section longer than this is not read at all, and loadEpsPreview goes on to the EPSI
// bitmap.
constexpr qint64 MaximumTiffRead = 64 * 1024 * 1024;

// DOS EPS header fields are little-endian: the loop starts from the last byte, so bytes 01 00 00
// 00 give 1.
std::uint32_t littleEndian32(QByteArrayView data, qsizetype at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(data[at + i]);
    return value;
}

// A zero length, or a section ending past fileSize, gives the empty section, which callers treat
// as absent.
FileSection checkedSection(QByteArrayView head, qsizetype at, qint64 fileSize)
{
    const FileSection section{littleEndian32(head, at), littleEndian32(head, at + 4)};
    if (section.length == 0 || section.offset + section.length > fileSize)
        return {};
    return section;
}

// The slice is in range only because checkedSection bounded the section by the size of this same
// file.
QByteArrayView sectionOf(QByteArrayView file, FileSection section)
{
    return section.length == 0 ? QByteArrayView() : file.sliced(section.offset, section.length);
}

// Returning -1 lets epsiPreview reject a bitmap line holding anything but hex digits and blanks.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Splits PostScript into lines; Mac, DOS and Unix line ends are all met in EPS files.
class LineReader {
public:
    explicit LineReader(QByteArrayView text) : m_text(text) {}

    // CR LF counts as one line end, and so does a lone CR or LF; CR CR yields an empty line
    // between. A last line without a line end is still returned.
    [[nodiscard]] bool next(QByteArrayView &line)
    {
        if (m_at >= m_text.size())
            return false;
        qsizetype end = m_at;
        while (end < m_text.size() && m_text[end] != '\r' && m_text[end] != '\n')
            ++end;
        line = m_text.sliced(m_at, end - m_at);
        m_at = end;
        if (m_at < m_text.size() && m_text[m_at] == '\r')
            ++m_at;
        if (m_at < m_text.size() && m_text[m_at] == '\n')
            ++m_at;
        return true;
    }

private:
    QByteArrayView m_text;
    qsizetype m_at = 0;
};

struct PreviewDimensions {
    qint64 width = 0;
    qint64 height = 0;
    int depth = 0;
};

// A fourth field (the line count) is ignored. For example, " 100 50 1 20" gives a 100 x 50 bitmap
// at depth 1.
std::optional<PreviewDimensions> parseBeginPreview(QByteArrayView arguments)
{
    const QList<QByteArray> fields = arguments.toByteArray().simplified().split(' ');
    if (fields.size() < 3)
        return std::nullopt;
    bool ok[3] = {};
    const PreviewDimensions dimensions{fields[0].toLongLong(&ok[0]), fields[1].toLongLong(&ok[1]),
                                       fields[2].toInt(&ok[2])};
    if (!ok[0] || !ok[1] || !ok[2] || dimensions.width < 1 || dimensions.height < 1)
        return std::nullopt;
    if (dimensions.depth != 1 && dimensions.depth != 2 && dimensions.depth != 4 &&
        dimensions.depth != 8)
        return std::nullopt;
    // Dividing rather than multiplying keeps the test from overflowing: with height 1, a width of
    // 64 Mi passes and 64 Mi + 1 fails.
    if (dimensions.width > MaximumPreviewPixels / dimensions.height)
        return std::nullopt;
    return dimensions;
}

} // namespace

bool isDosEps(QByteArrayView head)
{
    return head.size() >= 4 && littleEndian32(head, 0) == DosEpsMagic;
}

std::optional<DosEpsHeader> readDosEpsHeader(QByteArrayView head, qint64 fileSize)
{
    if (head.size() < DosEpsHeaderSize || !isDosEps(head))
        return std::nullopt;
    // The PostScript offset and length sit at bytes 4 and 8, and the TIFF ones at bytes 20 and 24.
    return DosEpsHeader{checkedSection(head, 4, fileSize), checkedSection(head, 20, fileSize)};
}

QImage decodeTiff(const QByteArray &tiff)
{
    QBuffer buffer;
    buffer.setData(tiff);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer, "tiff");
    // The size comes from the TIFF header before any pixel is decoded, so an oversized image is
    // refused without being allocated.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaximumPreviewPixels)
        return {};
    return reader.read();
}

QImage epsiPreview(QByteArrayView postScript)
{
    static constexpr QByteArrayView BeginPreview("%%BeginPreview:");
    static constexpr QByteArrayView EndPreview("%%EndPreview");

    LineReader lines(postScript);
    QByteArrayView line;
    std::optional<PreviewDimensions> dimensions;
    // Only the first %%BeginPreview line counts: a malformed one ends the search with no image
    // instead of looking further.
    while (!dimensions && lines.next(line)) {
        if (line.startsWith(BeginPreview)) {
            dimensions = parseBeginPreview(line.sliced(BeginPreview.size()));
            if (!dimensions)
                return {};
        }
    }
    if (!dimensions)
        return {};

    // Rows are padded to whole bytes: width 10 at depth 1 is 10 bits, so 2 bytes a row, and height
    // 3 needs 6 bytes.
    const qint64 rowBytes = (dimensions->width * dimensions->depth + 7) / 8;
    const qint64 needed = rowBytes * dimensions->height;
    // The hexadecimal text holds two digits a byte; less text than that cannot fill the bitmap,
    // and nothing is allocated for it.
    if (needed > (postScript.size() / 2))
        return {};
    QByteArray bits;
    bits.reserve(needed);
    int pendingDigit = -1;
    // Bitmap lines start with "%", which sliced(1) drops. The first line without it, or
    // %%EndPreview, ends the data. A digit left pending at a line end pairs with the first digit
    // of the next line.
    while (bits.size() < needed && lines.next(line)) {
        if (line.startsWith(EndPreview) || !line.startsWith('%'))
            break;
        for (const char c : line.sliced(1)) {
            if (c == ' ' || c == '\t')
                continue;
            const int value = hexValue(c);
            if (value < 0)
                return {};
            if (pendingDigit < 0) {
                pendingDigit = value;
            } else {
                bits.append(char(pendingDigit << 4 | value));
                pendingDigit = -1;
                // Stops inside the line once the bitmap is full; the outer loop then ends on its
                // size test, so trailing digits are never read.
                if (bits.size() == needed)
                    break;
            }
        }
    }
    if (bits.size() < needed)
        return {};

    // Width and height each fit in int, because their product is at most MaximumPreviewPixels.
    QImage image(int(dimensions->width), int(dimensions->height), QImage::Format_Grayscale8);
    if (image.isNull())
        return {};
    const int depth = dimensions->depth;
    // Samples are scaled so that 0 is white and the maximum is black: at depth 2 the maximum is 3,
    // and sample 1 gives 255 - 85 = 170.
    const int maximum = (1 << depth) - 1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const std::uint8_t *>(bits.constData()) + y * rowBytes;
        std::uint8_t *out = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const qint64 bit = qint64(x) * depth;
            // Samples are packed most significant first: at depth 4, pixel 0 has shift 4 (high
            // nibble of byte 0) and pixel 1 has shift 0 (low nibble).
            const int shift = 8 - depth - int(bit % 8);
            const int value = (row[bit / 8] >> shift) & maximum;
            out[x] = std::uint8_t(255 - value * 255 / maximum);
        }
    }
    return image;
}

QImage epsPreview(QByteArrayView file)
{
    if (const auto header = readDosEpsHeader(file, file.size())) {
        // A TIFF that fails to decode falls back to the PostScript section; an absent section
        // gives an empty view and so a null image.
        if (header->tiff.length > 0) {
            const QImage tiff = decodeTiff(sectionOf(file, header->tiff).toByteArray());
            if (!tiff.isNull())
                return tiff;
        }
        return epsiPreview(sectionOf(file, header->postScript));
    }
    return epsiPreview(file);
}

std::optional<QImage> loadEpsPreview(const QString &path)
{
    // Directories and missing paths get no answer, the same as files that are not EPS.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 fileSize = file.size();
    // Only the header bytes are read first; sections are then read after seeking, so a large file
    // is never loaded whole.
    const QByteArray head = file.read(std::min<qint64>(fileSize, DosEpsHeaderSize));

    FileSection postScript{0, fileSize};
    if (isDosEps(head)) {
        const auto header = readDosEpsHeader(head, fileSize);
        // A file that begins with the magic but is shorter than 30 bytes still counts as EPS, with
        // a null preview.
        if (!header)
            return QImage();
        if (header->tiff.length > 0 && header->tiff.length <= MaximumTiffRead &&
            file.seek(header->tiff.offset)) {
            const QImage tiff = decodeTiff(file.read(header->tiff.length));
            if (!tiff.isNull())
                return tiff;
        }
        // For plain PostScript the section stays the whole file, from offset 0.
        postScript = header->postScript;
    } else if (!head.startsWith("%!")) {
        return std::nullopt;
    }
    if (postScript.length == 0 || !file.seek(postScript.offset))
        return QImage();
    // If the read returns fewer bytes than the bitmap needs, epsiPreview finds it short and
    // returns a null image.
    return epsiPreview(file.read(std::min(postScript.length, MaximumPostScriptRead)));
}

} // namespace platform
