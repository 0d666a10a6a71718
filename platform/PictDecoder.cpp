#include "platform/PictDecoder.h"

#include "platform/PictBits.h"
#include "platform/PictCanvas.h"
#include "platform/PictOpcodes.h"
#include "platform/PictStream.h"

#include <optional>

namespace platform {

namespace {

using pict::Canvas;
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
