#include "platform/PictDecoder.h"

#include "platform/PictBits.h"
#include "platform/PictOpcodes.h"
#include "platform/PictStream.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

using pict::PictStream;
using pict::Rect;

constexpr qsizetype kFileHeaderSize = 512;
constexpr int kEndOfPicture = 0x00FF;
constexpr int kHeaderOp = 0x0C00;

enum class Version { None, V1, V2 };

// The version marker follows the two-byte size and the frame rectangle.
Version versionAt(QByteArrayView data, qsizetype start)
{
    const qsizetype marker = start + 10;
    if (data.size() < marker + 2)
        return Version::None;
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(data[marker + i]); };
    if (byte(0) == 0x11 && byte(1) == 0x01)
        return Version::V1;
    if (data.size() >= marker + 4 && byte(0) == 0x00 && byte(1) == 0x11 && byte(2) == 0x02 &&
        byte(3) == 0xFF)
        return Version::V2;
    return Version::None;
}

std::optional<qsizetype> pictureStart(QByteArrayView data)
{
    for (const qsizetype start : {qsizetype(0), kFileHeaderSize})
        if (versionAt(data, start) != Version::None)
            return start;
    return std::nullopt;
}

// The image the picture is drawn into, made when the first pixels arrive. Opcode coordinates
// lie in `space` (the frame, or the native-resolution rectangle of an extended version 2
// header), which is mapped onto the whole image.
class Canvas {
public:
    Canvas(const Rect &frame, std::int64_t budget)
        : m_frame(frame), m_space(frame), m_budget(budget)
    {
    }

    void setSpace(const Rect &space) { m_space = space; }
    std::int64_t &budget() { return m_budget; }
    [[nodiscard]] QImage result() const { return m_image; }

    bool draw(const pict::BitsRecord &bits)
    {
        const Rect &src = bits.srcRect;
        if (src.isEmpty() || bits.dstRect.isEmpty())
            return true;
        if (m_image.isNull()) {
            m_image = QImage(m_frame.width(), m_frame.height(), QImage::Format_RGB32);
            if (m_image.isNull())
                return false;
            m_image.fill(Qt::white);
        }
        const std::int64_t x0 = mapX(bits.dstRect.left), x1 = mapX(bits.dstRect.right);
        const std::int64_t y0 = mapY(bits.dstRect.top), y1 = mapY(bits.dstRect.bottom);
        if (x1 <= x0 || y1 <= y0)
            return true;
        const std::int64_t left = std::max<std::int64_t>(x0, 0);
        const std::int64_t right = std::min<std::int64_t>(x1, m_image.width());
        const std::int64_t top = std::max<std::int64_t>(y0, 0);
        const std::int64_t bottom = std::min<std::int64_t>(y1, m_image.height());
        if (right <= left || bottom <= top)
            return true;
        m_budget -= (right - left) * (bottom - top);
        if (m_budget < 0)
            return false;
        for (std::int64_t y = top; y < bottom; ++y) {
            // Nearest neighbour, sampling the source at the centre of each destination pixel.
            const std::int64_t sy =
                src.top + ((2 * (y - y0) + 1) * src.height()) / (2 * (y1 - y0)) - bits.bounds.top;
            if (sy < 0 || sy >= bits.pixels.height())
                continue;
            const auto *in = reinterpret_cast<const QRgb *>(bits.pixels.constScanLine(int(sy)));
            auto *out = reinterpret_cast<QRgb *>(m_image.scanLine(int(y)));
            for (std::int64_t x = left; x < right; ++x) {
                const std::int64_t sx = src.left +
                                        ((2 * (x - x0) + 1) * src.width()) / (2 * (x1 - x0)) -
                                        bits.bounds.left;
                if (sx >= 0 && sx < bits.pixels.width())
                    out[x] = in[sx];
            }
        }
        return true;
    }

private:
    std::int64_t mapX(int x) const
    {
        return scaled(x - m_space.left, m_frame.width(), m_space.width());
    }
    std::int64_t mapY(int y) const
    {
        return scaled(y - m_space.top, m_frame.height(), m_space.height());
    }
    static std::int64_t scaled(std::int64_t value, std::int64_t to, std::int64_t from)
    {
        const std::int64_t product = value * to;
        // Rounds toward minus infinity, so that neighbouring strips meet exactly.
        return product >= 0 ? product / from : -((-product + from - 1) / from);
    }

    Rect m_frame;
    Rect m_space;
    std::int64_t m_budget;
    QImage m_image;
};

// The extended version 2 header gives the rectangle the opcodes are drawn in at their native
// resolution; the plain one gives nothing the drawing needs.
bool readHeaderOp(PictStream &stream, Canvas &canvas)
{
    const int version = stream.s16();
    if (version != -2)
        return stream.skip(22);
    stream.skip(10); // reserved, horizontal and vertical resolution
    const Rect source = stream.rect();
    stream.skip(4);
    if (stream.ok() && !source.isEmpty())
        canvas.setSpace(source);
    return stream.ok();
}

QImage decodeFrom(QByteArrayView data, qsizetype start)
{
    const bool version2 = versionAt(data, start) == Version::V2;
    PictStream stream(data, start);
    stream.u16(); // picture size: only the low 16 bits of it, of no use
    const Rect frame = stream.rect();
    stream.skip(version2 ? 4 : 2);
    if (!stream.ok() || frame.isEmpty() || frame.width() > pict::kMaxSide ||
        frame.height() > pict::kMaxSide ||
        std::int64_t(frame.width()) * frame.height() > pict::kMaxPixels)
        return {};

    // Decoding and drawing together may touch each pixel of the frame a few times over; a
    // picture asking for more work than that is not one worth showing.
    const std::int64_t area = std::int64_t(frame.width()) * frame.height();
    Canvas canvas(frame, 8 * area + (std::int64_t(1) << 20));
    for (;;) {
        const qsizetype before = stream.pos();
        if (version2)
            stream.alignEven();
        const int opcode = version2 ? stream.u16() : stream.u8();
        if (!stream.ok())
            return {};
        if (opcode == kEndOfPicture)
            break;
        bool done = false;
        switch (opcode) {
        case 0x90:
        case 0x91:
        case 0x98:
        case 0x99:
        case 0x9A:
        case 0x9B: {
            const std::optional<pict::BitsRecord> bits =
                pict::readBits(stream, opcode, canvas.budget());
            done = bits && canvas.draw(*bits);
            break;
        }
        case kHeaderOp:
            done = version2 && readHeaderOp(stream, canvas);
            break;
        default:
            done = pict::skipOpcodeData(stream, opcode, version2);
            break;
        }
        if (!done || !stream.ok() || stream.pos() <= before)
            return {};
    }
    return canvas.result();
}

} // namespace

bool isPict(QByteArrayView data)
{
    return pictureStart(data).has_value();
}

QImage decodePict(QByteArrayView data)
{
    const std::optional<qsizetype> start = pictureStart(data);
    if (!start)
        return {};
    return decodeFrom(data, *start);
}

} // namespace platform
