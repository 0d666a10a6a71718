#include "platform/PictBits.h"

#include <array>
#include <vector>

namespace platform::pict {

namespace {

using Palette = std::array<QRgb, 256>;

enum class RowCoding { Raw, PackedBytes, PackedWords };

struct PixMapHeader {
    int rowBytes = 0;
    Rect bounds;
    bool isPixMap = false;
    int packType = 0;
    int pixelSize = 1;
    int cmpCount = 1;
};

// Everything that says how one row of pixels is stored and turned into colours.
struct RowLayout {
    RowCoding coding = RowCoding::Raw;
    int rawLength = 0;   // bytes on disk per row when rows are not packed
    int needed = 0;      // bytes a row must hold to give every pixel of the bounds
    int capacity = 0;    // bytes kept of an unpacked row
    bool planar = false; // 32-bit pixels stored as one plane per component
    bool threeBytes = false;
};

int countSizeFor(int rowBytes)
{
    return rowBytes > 250 ? 2 : 1;
}

bool readColorTable(PictStream &stream, Palette &palette)
{
    stream.u32(); // seed
    const bool byPosition = (stream.u16() & 0x8000) != 0;
    const int count = stream.s16() + 1;
    if (!stream.ok() || count < 0 || count > 256)
        return false;
    for (int i = 0; i < count; ++i) {
        const int value = stream.u16();
        const int red = stream.u16() >> 8;
        const int green = stream.u16() >> 8;
        const int blue = stream.u16() >> 8;
        const int index = byPosition ? i : value;
        if (index < 256)
            palette[std::size_t(index)] = qRgb(red, green, blue);
    }
    return stream.ok();
}

// The pixel map fields that follow the bounds rectangle.
void readPixMapFields(PictStream &stream, PixMapHeader &header)
{
    stream.u16(); // version
    header.packType = stream.u16();
    stream.u32(); // packed size
    stream.u32(); // horizontal resolution
    stream.u32(); // vertical resolution
    stream.u16(); // pixel type
    header.pixelSize = stream.u16();
    header.cmpCount = stream.u16();
    stream.u16(); // component size
    stream.u32(); // plane bytes
    stream.u32(); // colour table handle
    stream.u32(); // reserved
}

bool skipRegion(PictStream &stream)
{
    const int size = stream.u16();
    return stream.ok() && size >= 10 && stream.skip(size - 2);
}

// Unpacks PackBits data with runs of unit bytes, keeping at most capacity bytes. True when
// the data was exactly a whole number of runs that fitted.
bool unpackBits(QByteArrayView packed, int unit, int capacity, std::vector<std::uint8_t> &out)
{
    out.clear();
    bool exact = true;
    qsizetype i = 0;
    const auto put = [&](char byte) {
        if (int(out.size()) < capacity)
            out.push_back(static_cast<std::uint8_t>(byte));
        else
            exact = false;
    };
    while (i < packed.size() && exact) {
        const int flag = static_cast<std::int8_t>(packed[i++]);
        if (flag >= 0) {
            const qsizetype length = qsizetype(flag + 1) * unit;
            if (length > packed.size() - i)
                exact = false;
            for (qsizetype k = 0; k < length && i < packed.size(); ++k)
                put(packed[i++]);
        } else if (flag != -128) {
            if (packed.size() - i < unit)
                return false;
            const QByteArrayView value = packed.sliced(i, unit);
            i += unit;
            for (int k = 0; k < 1 - flag; ++k)
                for (const char byte : value)
                    put(byte);
        }
    }
    return exact;
}

bool readRow(PictStream &stream, const RowLayout &layout, int rowBytes,
             std::vector<std::uint8_t> &row)
{
    if (layout.coding == RowCoding::Raw) {
        const QByteArrayView bytes = stream.take(layout.rawLength);
        row.assign(bytes.begin(), bytes.end());
    } else {
        const int count = countSizeFor(rowBytes) == 2 ? stream.u16() : stream.u8();
        const QByteArrayView packed = stream.take(count);
        unpackBits(packed, layout.coding == RowCoding::PackedWords ? 2 : 1, layout.capacity, row);
    }
    return stream.ok() && int(row.size()) >= layout.needed;
}

void convertRow(const std::vector<std::uint8_t> &row, const PixMapHeader &header,
                const RowLayout &layout, const Palette &palette, QRgb *out)
{
    const int width = header.bounds.width();
    const std::uint8_t *b = row.data();
    if (header.pixelSize <= 8) {
        const int size = header.pixelSize;
        const int mask = (1 << size) - 1;
        for (int x = 0; x < width; ++x) {
            const int bit = x * size;
            const int index = (b[bit / 8] >> (8 - size - bit % 8)) & mask;
            out[x] = palette[std::size_t(index)];
        }
    } else if (header.pixelSize == 16) {
        const auto expand = [](int v) { return (v << 3) | (v >> 2); };
        for (int x = 0; x < width; ++x) {
            const int v = (b[2 * x] << 8) | b[2 * x + 1];
            out[x] = qRgb(expand((v >> 10) & 31), expand((v >> 5) & 31), expand(v & 31));
        }
    } else if (layout.planar) {
        // With four components the alpha plane comes first; QuickDraw draws no alpha.
        const std::uint8_t *red = b + (header.cmpCount == 4 ? width : 0);
        for (int x = 0; x < width; ++x)
            out[x] = qRgb(red[x], red[width + x], red[2 * width + x]);
    } else if (layout.threeBytes) {
        for (int x = 0; x < width; ++x)
            out[x] = qRgb(b[3 * x], b[3 * x + 1], b[3 * x + 2]);
    } else {
        for (int x = 0; x < width; ++x)
            out[x] = qRgb(b[4 * x + 1], b[4 * x + 2], b[4 * x + 3]);
    }
}

// packNarrowRows: read rows under 8 bytes as packed, against the rule, as some writers store them.
std::optional<RowLayout> rowLayoutFor(const PixMapHeader &header, int opcode, bool packNarrowRows)
{
    const bool unpackedRows = header.rowBytes < 8 && !packNarrowRows;
    const bool direct = opcode == 0x9A || opcode == 0x9B;
    const bool packedOpcode = opcode >= 0x98;
    const int width = header.bounds.width();
    const int size = header.pixelSize;
    RowLayout layout;
    layout.rawLength = header.rowBytes;
    if (direct) {
        if (size != 16 && size != 32)
            return std::nullopt;
        int packType = header.packType;
        if (packType == 0)
            packType = size == 16 ? 3 : 4;
        if (unpackedRows)
            packType = 1;
        if (packType == 1) {
            layout.needed = width * (size / 8);
        } else if (packType == 2 && size == 32) {
            layout.rawLength = header.rowBytes / 4 * 3;
            layout.needed = width * 3;
            layout.threeBytes = true;
        } else if (packType == 3 && size == 16) {
            layout.coding = RowCoding::PackedWords;
            layout.needed = width * 2;
        } else if (packType == 4 && size == 32) {
            if (header.cmpCount != 3 && header.cmpCount != 4)
                return std::nullopt;
            layout.coding = RowCoding::PackedBytes;
            layout.needed = width * header.cmpCount;
            layout.planar = true;
        } else {
            return std::nullopt;
        }
    } else {
        if (size != 1 && size != 2 && size != 4 && size != 8)
            return std::nullopt;
        layout.needed = int((std::int64_t(width) * size + 7) / 8);
        if (packedOpcode && !unpackedRows)
            layout.coding = RowCoding::PackedBytes;
    }
    layout.capacity = std::max(layout.needed, header.rowBytes);
    return layout;
}

// The fewest bytes on disk that a row of this layout can take; bounds the row count a
// record may claim before anything is allocated for it.
std::int64_t minimumRowSize(const RowLayout &layout, int rowBytes)
{
    if (layout.coding == RowCoding::Raw)
        return std::max(layout.rawLength, 1);
    return countSizeFor(rowBytes) + (layout.needed + 127) / 128;
}

// QuickDraw stores rows under 8 bytes unpacked, but ImageMagick, for one, packs them all the
// same. Such rows are taken as packed when every one of them is exactly a packed row: a count,
// then runs that fill the row. Real unpacked rows hardly ever pass that test by chance.
bool narrowRowsArePacked(PictStream stream, const PixMapHeader &header, int opcode)
{
    const std::optional<RowLayout> layout = rowLayoutFor(header, opcode, true);
    if (!layout || layout->coding == RowCoding::Raw)
        return false;
    std::vector<std::uint8_t> row;
    for (int y = 0; y < header.bounds.height(); ++y) {
        const QByteArrayView packed = stream.take(stream.u8());
        if (!stream.ok() || packed.isEmpty() ||
            !unpackBits(packed, layout->coding == RowCoding::PackedWords ? 2 : 1, layout->capacity,
                        row) ||
            (int(row.size()) != layout->needed && int(row.size()) != header.rowBytes))
            return false;
    }
    return true;
}

} // namespace

std::optional<BitsRecord> readBits(PictStream &stream, int opcode, std::int64_t &workBudget)
{
    const bool direct = opcode == 0x9A || opcode == 0x9B;
    const bool withRegion = (opcode & 1) != 0;
    if (direct)
        stream.u32(); // base address
    PixMapHeader header;
    const int rowBytesField = stream.u16();
    header.rowBytes = rowBytesField & 0x3FFF;
    header.isPixMap = direct || (rowBytesField & 0x8000) != 0;
    header.bounds = stream.rect();
    Palette palette;
    palette.fill(qRgb(0, 0, 0));
    if (header.isPixMap) {
        readPixMapFields(stream, header);
        if (!direct && !readColorTable(stream, palette))
            return std::nullopt;
    } else {
        palette[0] = qRgb(255, 255, 255); // a bit map draws black on white
    }
    BitsRecord record;
    record.bounds = header.bounds;
    record.srcRect = stream.rect();
    record.dstRect = stream.rect();
    stream.u16(); // transfer mode: everything is drawn as a copy
    if (withRegion && !skipRegion(stream))
        return std::nullopt;
    if (!stream.ok())
        return std::nullopt;

    const int width = header.bounds.width();
    const int height = header.bounds.height();
    if (header.bounds.isEmpty() || width > kMaxSide || height > kMaxSide ||
        std::int64_t(width) * height > kMaxPixels || header.rowBytes == 0)
        return std::nullopt;
    const bool packNarrowRows =
        header.rowBytes < 8 && opcode >= 0x98 && narrowRowsArePacked(stream, header, opcode);
    const std::optional<RowLayout> layout = rowLayoutFor(header, opcode, packNarrowRows);
    if (!layout || (layout->coding == RowCoding::Raw && layout->rawLength < layout->needed))
        return std::nullopt;
    if (std::int64_t(height) * minimumRowSize(*layout, header.rowBytes) > stream.remaining())
        return std::nullopt;
    workBudget -= std::int64_t(width) * height;
    if (workBudget < 0)
        return std::nullopt;

    record.pixels = QImage(width, height, QImage::Format_RGB32);
    if (record.pixels.isNull())
        return std::nullopt;
    std::vector<std::uint8_t> row;
    row.reserve(std::size_t(layout->capacity));
    for (int y = 0; y < height; ++y) {
        if (!readRow(stream, *layout, header.rowBytes, row))
            return std::nullopt;
        convertRow(row, header, *layout, palette,
                   reinterpret_cast<QRgb *>(record.pixels.scanLine(y)));
    }
    return record;
}

bool skipPixPat(PictStream &stream)
{
    const int type = stream.u16();
    stream.skip(8); // the one-bit pattern
    if (type == 2) {
        stream.skip(6); // the colour a dither pattern stands for
    } else if (type == 1) {
        PixMapHeader header;
        header.rowBytes = stream.u16() & 0x3FFF;
        header.bounds = stream.rect();
        readPixMapFields(stream, header);
        Palette palette;
        if (!readColorTable(stream, palette) || header.bounds.isEmpty() ||
            header.bounds.height() > kMaxSide)
            return false;
        // Pattern rows are packed byte-wise, each with its own count, unless they are short.
        for (int y = 0; y < header.bounds.height() && stream.ok(); ++y) {
            if (header.rowBytes < 8)
                stream.skip(header.rowBytes);
            else
                stream.skip(countSizeFor(header.rowBytes) == 2 ? stream.u16() : stream.u8());
        }
    }
    return stream.ok();
}

} // namespace platform::pict
