/*
 * Tests the PICT decoder, the check that recognises PICT data, and the picture loader. Pictures
 * come from data files that sit beside matching PNGs, or are built byte by byte with PictBuilder,
 * whose chained calls append fields in stream order before end() finishes the picture. The helpers
 * below assemble the record layouts the rows share. Each data slot feeds rows to one checking
 * slot: good pictures must decode to the expected colours, damaged ones must give a null image,
 * and loadPicture must recognise PICT by its content rather than its file name.
 */
#include "PictBuilder.h"

#include "platform/PictDecoder.h"
#include "platform/PictureLoader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>

namespace {

using R = PictBuilder::Rect;

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGrey = qRgb(0x80, 0x80, 0x80);

// Fills the image row by row from values. The list must hold at least width * height entries,
// because the iterator is never checked against its end.
QImage pixels(int width, int height, std::initializer_list<QRgb> values)
{
    QImage image(width, height, QImage::Format_RGB32);
    auto it = values.begin();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, *it++);
    return image;
}

// Each int is cut to one byte, so 255 and -1 both store 0xFF. The signed values in the rows below
// rely on this to write PackBits run flags.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int v : values)
        bytes.append(char(v));
    return bytes;
}

// If PQ_TEST_DATA is unset, the path becomes "/pict/name", and the file tests then fail on a null
// image or on an empty read.
QString dataPath(const QString &name)
{
    return qEnvironmentVariable("PQ_TEST_DATA") + QStringLiteral("/pict/") + name;
}

// An unreadable file yields an empty array, which isPict rejects and decodePict cannot turn into
// an image.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Compares colours only: QuickDraw has no alpha, so a translucent source keeps its colour.
bool sameColours(const QImage &decoded, const QImage &source, QString &difference)
{
    // Sizes are compared first, so the pixel loop never reads past either image.
    if (decoded.size() != source.size()) {
        difference = QStringLiteral("size %1x%2, expected %3x%4")
                         .arg(decoded.width())
                         .arg(decoded.height())
                         .arg(source.width())
                         .arg(source.height());
        return false;
    }
    // Stops at the first mismatch in row order and reports only that pixel, in six hex digits per
    // colour.
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            if ((decoded.pixel(x, y) & 0xFFFFFF) != (source.pixel(x, y) & 0xFFFFFF)) {
                difference = QStringLiteral("pixel %1,%2 is %3, expected %4")
                                 .arg(x)
                                 .arg(y)
                                 .arg(decoded.pixel(x, y) & 0xFFFFFF, 6, 16, QChar(u'0'))
                                 .arg(source.pixel(x, y) & 0xFFFFFF, 6, 16, QChar(u'0'));
                return false;
            }
    return true;
}

// A one-bit bit map of version 1 pictures: BitsRect, 10 x 2.
QByteArray bitmapPicture(bool fileHeader)
{
    // The frame and all three rectangles are the same 10 x 2 area, so every bit maps to exactly
    // one pixel. The rowBytes of 2 is below 8, so the rows are stored unpacked.
    PictBuilder p(1, {0, 0, 2, 10}, fileHeader);
    p.op(0x90).u16(2).rect({0, 0, 2, 10}).rect({0, 0, 2, 10}).rect({0, 0, 2, 10}).u16(0);
    // Row 0 reads 1011 0000 01, which is black, white, black, black, four whites, white, black,
    // matching bitmapImage. The last six bits are row padding. Row 1 is ten set bits, so the whole
    // row is black.
    p.u8(0b10110000).u8(0b01000000).u8(0xFF).u8(0xC0);
    return p.end().data();
}

QImage bitmapImage()
{
    const QRgb B = kBlack, W = kWhite;
    return pixels(10, 2, {B, W, B, B, W, W, W, W, W, B, B, B, B, B, B, B, B, B, B, B});
}

// The start of a DirectBitsRect record (or DirectBitsRgn with a region) up to the pixel data.
void directHeader(PictBuilder &p, R bounds, int rowBytes, int packType, int pixelSize, int cmpCount,
                  R src, R dst, bool withRegion = false)
{
    // The u32 fills the base-address field. Setting 0x8000 on rowBytes marks the record as a pixel
    // map rather than a bit map.
    p.op(withRegion ? 0x9B : 0x9A).u32(0xFF).u16(0x8000 | rowBytes).rect(bounds);
    // 16-bit pixels have 5-bit components, and every other direct size has 8-bit components.
    p.pixMapFields(packType, pixelSize, cmpCount, pixelSize == 16 ? 5 : 8);
    // The u16(0) after the source and destination rectangles is the transfer mode. Any region
    // follows it.
    p.rect(src).rect(dst).u16(0);
    if (withRegion)
        p.region(dst);
}

// A 2 x 2 picture of 32-bit pixels stored unpacked (red, green / blue, grey).
void redGreenBlueGrey(PictBuilder &p, R bounds, R src, R dst, bool withRegion = false)
{
    // The rowBytes of 8 is two pixels of four bytes each, and packType 1 means the rows are stored
    // as is.
    directHeader(p, bounds, 8, 1, 32, 3, src, dst, withRegion);
    // Each pixel is a pad byte followed by red, green and blue. So 0, 255, 0, 0 is red and 0, 0,
    // 255, 0 is green.
    p.bytes(bytesOf({0, 255, 0, 0, 0, 0, 255, 0}));
    p.bytes(bytesOf({0, 0, 0, 255, 0, 0x80, 0x80, 0x80}));
}

// A PackBitsRect record of 8-bit or smaller pixels drawn into a 16 x 16 frame, up to its pixel
// data; the colour table holds tableSize + 1 black entries (at most four are written).
PictBuilder indexedRecord(R bounds, int rowBytesField, int pixelSize, int tableSize)
{
    // The frame is always 16 x 16, and the record's destination is the whole frame, so any bounds
    // are stretched to fill it.
    PictBuilder p(2, {0, 0, 16, 16});
    p.op(0x98).u16(rowBytesField).rect(bounds).pixMapFields(0, pixelSize, 1, pixelSize);
    // This is the colour table header: seed, flags, then the highest index. Callers pass huge or
    // negative sizes here, so the loop caps the entries actually written at four.
    p.u32(0).u16(0).u16(tableSize);
    for (int i = 0; i <= tableSize && i < 4; ++i)
        p.u16(i).u16(0).u16(0).u16(0);
    // Returns the builder with the pixel data still missing. Each caller appends its own, well
    // formed in the stretched row and broken in the damaged rows.
    return p.rect(bounds).rect({0, 0, 16, 16}).u16(0);
}

} // namespace

class TestPictDecoder : public QObject {
    Q_OBJECT

private slots:
    void imageMagickFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("indexed, narrow rows") << "indexed-narrow";
        QTest::newRow("indexed, packed rows") << "indexed-packed";
        QTest::newRow("indexed, wide rows") << "indexed-wide";
        QTest::newRow("direct, planar") << "direct";
        QTest::newRow("direct, wide rows") << "direct-wide";
        QTest::newRow("direct, narrow rows") << "direct-narrow";
        QTest::newRow("direct, with alpha") << "direct-alpha";
    }
    void imageMagickFiles()
    {
        QFETCH(QString, name);
        // Each .pct file has a .png twin with the same name, which serves as the expected image.
        const QImage source(dataPath(name + QStringLiteral(".png")));
        QVERIFY(!source.isNull());
        const QByteArray pict = readFile(dataPath(name + QStringLiteral(".pct")));
        QVERIFY(platform::isPict(pict));
        const QImage decoded = platform::decodePict(pict);
        QVERIFY(!decoded.isNull());
        QString difference;
        // The comparison ignores alpha, which lets the "direct-alpha" file match a translucent
        // PNG.
        QVERIFY2(sameColours(decoded, source, difference), qPrintable(difference));
    }

    void handMade_data()
    {
        QTest::addColumn<QByteArray>("pict");
        QTest::addColumn<QImage>("expected");
        const QRgb B = kBlack, W = kWhite;

        QTest::newRow("v1 BitsRect") << bitmapPicture(false) << bitmapImage();
        // Same bytes as the row above, behind the 512-byte file header, so the decoder must skip
        // that header.
        QTest::newRow("v1 with file header") << bitmapPicture(true) << bitmapImage();
        {
            // 80 pixels: rowBytes 10, so the rows of PackBitsRect are packed.
            PictBuilder p(1, {0, 0, 2, 80});
            // With 80 one-bit pixels, rowBytes is 10. That is at least 8, so each row is packed
            // and starts with its own byte count.
            p.op(0x98).u16(10).rect({0, 0, 2, 80}).rect({0, 0, 2, 80}).rect({0, 0, 2, 80});
            // After the count of 2, the flag -9 repeats the next byte 1 + 9 = 10 times. 0xAA is
            // 10101010, so row 0 is black at every even x.
            p.u16(0).u8(2).u8(-9).u8(0xAA); // one run of ten bytes
            // Nine zero bytes and then 0x01 set only the last bit of row 1, which is pixel 79.
            p.packedRow(QByteArray(9, '\0') + QByteArray(1, char(0x01)), 10);
            QImage expected(80, 2, QImage::Format_RGB32);
            expected.fill(kWhite);
            for (int x = 0; x < 80; x += 2)
                expected.setPixel(x, 0, kBlack);
            expected.setPixel(79, 1, kBlack);
            QTest::newRow("v1 PackBitsRect packed") << p.end().data() << expected;
        }
        {
            // Two-bit pixels, rowBytes 2 < 8: unpacked even in PackBitsRect.
            PictBuilder p(2, {0, 0, 2, 3});
            // rowBytes 2 for three 2-bit pixels. The 0x8000 flag marks a pixel map, and the colour
            // table supplies the colours.
            p.op(0x98).u16(0x8002).rect({0, 0, 2, 3}).pixMapFields(0, 2, 1, 2);
            p.colorTable({kWhite, kRed, kGreen, kBlue});
            p.rect({0, 0, 2, 3}).rect({0, 0, 2, 3}).u16(0);
            // Row 0 reads 00 01 10, which is white, red, green. Row 1 reads 11 10 01, which is
            // blue, green, red. The last two bits and the second byte of each row are padding.
            p.u8(0b00011000).u8(0).u8(0b11100100).u8(0xFF);
            QTest::newRow("v2 2-bit unpacked")
                << p.end().data() << pixels(3, 2, {W, kRed, kGreen, kBlue, kGreen, kRed});
        }
        {
            // Four-bit pixels, 20 wide: rowBytes 10, packed rows.
            PictBuilder p(2, {0, 0, 1, 20});
            p.op(0x98).u16(0x800A).rect({0, 0, 1, 20}).pixMapFields(0, 4, 1, 4);
            p.colorTable({kWhite, kRed, kGreen});
            p.rect({0, 0, 1, 20}).rect({0, 0, 1, 20}).u16(0);
            // 0x12 sets pixels 0 and 1 to indices 1 and 2, and 0x21 sets pixels 18 and 19 to 2 and
            // 1. Every zero nibble between them is white.
            p.packedRow(bytesOf({0x12, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21}), 10);
            QImage expected(20, 1, QImage::Format_RGB32);
            expected.fill(kWhite);
            expected.setPixel(0, 0, kRed);
            expected.setPixel(1, 0, kGreen);
            expected.setPixel(18, 0, kGreen);
            expected.setPixel(19, 0, kRed);
            QTest::newRow("v2 4-bit packed") << p.end().data() << expected;
        }
        {
            // A device colour table: entries by position, their values ignored.
            PictBuilder p(2, {0, 0, 1, 8});
            p.op(0x98).u16(0x8001).rect({0, 0, 1, 8}).pixMapFields(0, 1, 1, 1);
            p.colorTable({kBlue, kGreen}, true);
            // 0x0F gives four pixels at index 0 and then four at index 1. With a device table
            // these are blue and green, whatever values the entries hold.
            p.rect({0, 0, 1, 8}).rect({0, 0, 1, 8}).u16(0).u8(0x0F);
            QTest::newRow("v2 1-bit device table")
                << p.end().data()
                << pixels(8, 1, {kBlue, kBlue, kBlue, kBlue, kGreen, kGreen, kGreen, kGreen});
        }
        {
            // 16-bit pixels packed by words (packType 3).
            PictBuilder p(2, {0, 0, 2, 4});
            directHeader(p, {0, 0, 2, 4}, 8, 3, 16, 3, {0, 0, 2, 4}, {0, 0, 2, 4});
            // The count is 3: a flag and one word. The flag -3 repeats the word 0x7C00, which is
            // red in 5-5-5, four times.
            p.u8(3).u8(-3).u16(0x7C00);
            // The count is 9: a flag and four words. The flag 3 copies four literal words, which
            // are green, blue, white and black.
            p.u8(9).u8(3).u16(0x03E0).u16(0x001F).u16(0x7FFF).u16(0x0000);
            QTest::newRow("v2 16-bit packType 3")
                << p.end().data() << pixels(4, 2, {kRed, kRed, kRed, kRed, kGreen, kBlue, W, B});
        }
        {
            PictBuilder p(2, {0, 0, 1, 2});
            // rowBytes 4 is below 8, so the two 16-bit pixels are read unpacked.
            directHeader(p, {0, 0, 1, 2}, 4, 1, 16, 3, {0, 0, 1, 2}, {0, 0, 1, 2});
            // 0x4210 puts 16 in each 5-bit component. Widened by replicating the high bits, this
            // is 16 << 3 | 16 >> 2 = 0x84 per channel.
            p.u16(0x7C00).u16(0x4210);
            QTest::newRow("v2 16-bit unpacked")
                << p.end().data() << pixels(2, 1, {kRed, qRgb(0x84, 0x84, 0x84)});
        }
        {
            PictBuilder p(2, {0, 0, 2, 2});
            redGreenBlueGrey(p, {0, 0, 2, 2}, {0, 0, 2, 2}, {0, 0, 2, 2});
            QTest::newRow("v2 32-bit packType 1")
                << p.end().data() << pixels(2, 2, {kRed, kGreen, kBlue, kGrey});
        }
        {
            PictBuilder p(2, {0, 0, 1, 3});
            directHeader(p, {0, 0, 1, 3}, 12, 2, 32, 3, {0, 0, 1, 3}, {0, 0, 1, 3});
            // packType 2 stores three bytes per pixel with no pad byte, so three pixels take nine
            // bytes even though rowBytes is 12.
            p.bytes(bytesOf({255, 0, 0, 0, 255, 0, 0, 0, 255}));
            QTest::newRow("v2 32-bit packType 2")
                << p.end().data() << pixels(3, 1, {kRed, kGreen, kBlue});
        }
        {
            // Planar rows with an alpha plane first, which is not drawn.
            PictBuilder p(2, {0, 0, 1, 3});
            directHeader(p, {0, 0, 1, 3}, 12, 4, 32, 4, {0, 0, 1, 3}, {0, 0, 1, 3});
            // The 12-byte row holds one plane per component, in the order alpha, red, green, blue.
            // The alpha plane is skipped.
            p.packedRow(bytesOf({0, 0x80, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255}), 12);
            QTest::newRow("v2 32-bit planar ARGB")
                << p.end().data() << pixels(3, 1, {kRed, kGreen, kBlue});
        }
        {
            PictBuilder p(2, {0, 0, 4, 4});
            // A 2 x 2 source drawn into a 4 x 4 destination doubles each pixel in both directions.
            redGreenBlueGrey(p, {0, 0, 2, 2}, {0, 0, 2, 2}, {0, 0, 4, 4});
            QTest::newRow("scaled up")
                << p.end().data()
                << pixels(4, 4,
                          {kRed, kRed, kGreen, kGreen, kRed, kRed, kGreen, kGreen, kBlue, kBlue,
                           kGrey, kGrey, kBlue, kBlue, kGrey, kGrey});
        }
        {
            PictBuilder p(2, {0, 0, 1, 1});
            // The whole 2 x 2 source is shrunk into one pixel, which is expected to be grey, the
            // bottom-right source pixel.
            redGreenBlueGrey(p, {0, 0, 2, 2}, {0, 0, 2, 2}, {0, 0, 1, 1});
            QTest::newRow("scaled down") << p.end().data() << pixels(1, 1, {kGrey});
        }
        {
            // Source rectangle in a pixel map with an origin of its own; frame away from 0,0.
            PictBuilder p(2, {10, 20, 12, 21});
            // The pixel map starts at 5,5. The source rectangle's left edge of 6 selects its right
            // column, green over grey, and it is drawn at the frame's own origin of 10,20.
            redGreenBlueGrey(p, {5, 5, 7, 7}, {5, 6, 7, 7}, {10, 20, 12, 21});
            QTest::newRow("source part, offset frame")
                << p.end().data() << pixels(1, 2, {kGreen, kGrey});
        }
        {
            PictBuilder p(2, {0, 0, 2, 2});
            // The destination starts one pixel above and left of the frame, so only the grey
            // source pixel lands inside. The rest of the frame stays white, because nothing is
            // drawn there.
            redGreenBlueGrey(p, {0, 0, 2, 2}, {0, 0, 2, 2}, {-1, -1, 1, 1});
            QTest::newRow("destination clipped")
                << p.end().data() << pixels(2, 2, {kGrey, W, W, W});
        }
        {
            PictBuilder p(2, {0, 0, 2, 2});
            // The mask region equals the destination, so the whole pixel map is drawn.
            redGreenBlueGrey(p, {0, 0, 2, 2}, {0, 0, 2, 2}, {0, 0, 2, 2}, true);
            QTest::newRow("DirectBitsRgn")
                << p.end().data() << pixels(2, 2, {kRed, kGreen, kBlue, kGrey});
        }
        {
            PictBuilder p(2, {0, 0, 1, 2});
            p.op(0x99).u16(0x8002).rect({0, 0, 1, 2}).pixMapFields(0, 8, 1, 8);
            p.colorTable({kWhite, kBlue});
            p.rect({0, 0, 1, 2}).rect({0, 0, 1, 2}).u16(0).region({0, 0, 1, 1});
            // Index 1 is blue and index 0 is white, so the row reads blue, white.
            p.u8(1).u8(0);
            QTest::newRow("PackBitsRgn") << p.end().data() << pixels(2, 1, {kBlue, W});
        }
        {
            // Two bands, as large pictures are often stored.
            PictBuilder p(2, {0, 0, 2, 2});
            // Both records carry the full pixel map, but each copies one column, and together they
            // rebuild the image.
            redGreenBlueGrey(p, {0, 0, 2, 2}, {0, 0, 1, 2}, {0, 0, 1, 2});
            redGreenBlueGrey(p, {0, 0, 2, 2}, {1, 0, 2, 2}, {1, 0, 2, 2});
            QTest::newRow("two bands")
                << p.end().data() << pixels(2, 2, {kRed, kGreen, kBlue, kGrey});
        }
        {
            // The opcodes stand at twice the frame's resolution.
            const R native{0, 0, 4, 4};
            PictBuilder p(2, {0, 0, 2, 2}, false, &native);
            // The 4 x 4 destination in native units covers the 2 x 2 frame exactly, so the pixels
            // come back unscaled.
            redGreenBlueGrey(p, {0, 0, 2, 2}, {0, 0, 2, 2}, {0, 0, 4, 4});
            QTest::newRow("extended header")
                << p.end().data() << pixels(2, 2, {kRed, kGreen, kBlue, kGrey});
        }
        {
            // Rows narrower than 8 bytes packed all the same, as ImageMagick writes them.
            PictBuilder p(2, {0, 0, 1, 5});
            p.op(0x98).u16(0x8005).rect({0, 0, 1, 5}).pixMapFields(0, 8, 1, 8);
            p.colorTable({kWhite, kRed});
            p.rect({0, 0, 1, 5}).rect({0, 0, 1, 5}).u16(0);
            // The count is 5. Flag 1 copies the two literal bytes 1 and 0, and flag -2 repeats 1
            // three times, giving red, white, red, red, red.
            p.u8(5).u8(1).u8(1).u8(0).u8(-2).u8(1);
            QTest::newRow("narrow rows packed")
                << p.end().data() << pixels(5, 1, {kRed, W, kRed, kRed, kRed});
        }
        {
            // Each opcode below is followed by an argument of the length the decoder must skip. A
            // single misread length would make it parse the final image record from the wrong
            // offset, and the colours would not match.
            PictBuilder p(2, {0, 0, 2, 2}, true);
            p.op(0x0001).region({0, 0, 2, 2});
            p.op(0x001A).u16(0xFFFF).u16(0).u16(0);
            p.op(0x0013).u16(1).zeros(8).u16(2).rect({0, 0, 8, 8}).pixMapFields(0, 1, 1, 1);
            p.colorTable({kWhite, kBlack}).zeros(16);
            p.op(0x0014).u16(2).zeros(8).u16(0).u16(0).u16(0xFFFF);
            p.op(0x0012).u16(0).zeros(8);
            p.op(0x00A1).u16(100).u16(5).bytes("abcde");
            p.op(0x00A0).u16(130);
            p.op(0x0028).u16(1).u16(1).u8(3).bytes("abc");
            p.op(0x002B).u8(1).u8(1).u8(2).bytes("ab");
            p.op(0x0029).u8(1).u8(0);
            p.op(0x002C).u16(5).u16(3).u8(2).bytes("ab");
            p.op(0x0030).rect({0, 0, 1, 1}).op(0x0039);
            p.op(0x0060).rect({0, 0, 1, 1}).u16(0).u16(90).op(0x0068).u16(0).u16(45);
            p.op(0x0070).u16(14).rect({0, 0, 1, 1}).u16(0).u16(0);
            p.op(0x0081).region({0, 0, 1, 1});
            p.op(0x0092).u16(3).bytes("xyz").op(0x009C).u16(0).op(0x00A2).u16(1).u8(0);
            p.op(0x0017).op(0x00B0).op(0x00CF);
            p.op(0x00D0).u32(3).bytes("xyz").op(0x00FE).u32(0);
            // The 254 zero bytes after 0x7F00, the u32 lengths after 0x8100 and 0x8200, and the
            // data lengths of 0x00A1 and 0x00D0 all test skipping by a stated size rather than by
            // a fixed one.
            p.op(0x0100).u16(0).op(0x0200).u32(0).op(0x7F00).zeros(254);
            p.op(0x8000).op(0x80FF).op(0x8100).u32(2).u16(0);
            p.op(0x8200).u32(7).bytes("qtimage");
            redGreenBlueGrey(p, {0, 0, 2, 2}, {0, 0, 2, 2}, {0, 0, 2, 2});
            QTest::newRow("v2 opcodes skipped")
                << p.end().data() << pixels(2, 2, {kRed, kGreen, kBlue, kGrey});
        }
        {
            PictBuilder p(1, {0, 0, 2, 10});
            // Version 1 opcodes are single bytes, so this row checks the one-byte opcode table in
            // front of the same bit map as bitmapPicture.
            p.op(0x01).region({0, 0, 2, 10}).op(0x03).u16(3).op(0x04).u8(1).op(0x0D).u16(12);
            p.op(0x28).u16(10).u16(10).u8(5).bytes("hello").op(0x2A).u8(4).u8(1).bytes("x");
            p.op(0xA0).u16(1).op(0xA1).u16(2).u16(3).bytes("abc").op(0x31).rect({0, 0, 1, 1});
            p.op(0x00).op(0x1E).op(0x09).zeros(8).op(0x22).u16(1).u16(1).u8(1).u8(1);
            p.op(0x90).u16(2).rect({0, 0, 2, 10}).rect({0, 0, 2, 10}).rect({0, 0, 2, 10}).u16(0);
            p.u8(0b10110000).u8(0b01000000).u8(0xFF).u8(0xC0);
            QTest::newRow("v1 opcodes skipped") << p.end().data() << bitmapImage();
        }
        {
            // The well-formed twin of the damaged indexed records below.
            QImage black(16, 16, QImage::Format_RGB32);
            black.fill(kBlack);
            QTest::newRow("indexed record, stretched")
                << indexedRecord({0, 0, 2, 2}, 0x8002, 8, 1).zeros(4).end().data() << black;
        }
    }
    void handMade()
    {
        QFETCH(QByteArray, pict);
        QFETCH(QImage, expected);
        QVERIFY(platform::isPict(pict));
        const QImage decoded = platform::decodePict(pict);
        QVERIFY(!decoded.isNull());
        QString difference;
        QVERIFY2(sameColours(decoded, expected, difference), qPrintable(difference));
    }

    void damaged_data()
    {
        QTest::addColumn<QByteArray>("pict");
        // Most cut-down rows come from this valid version 1 picture, so each one fails for a
        // single reason.
        const QByteArray good = bitmapPicture(false);

        QTest::newRow("empty") << QByteArray();
        QTest::newRow("six bytes") << good.left(6);
        // 512 zero bytes are a file header with no picture after it.
        QTest::newRow("file header only") << QByteArray(512, '\0');
        QTest::newRow("not a picture") << QByteArray("\x89PNG\r\n\x1a\n0000000000000000");
        QTest::newRow("truncated in the pixels") << good.left(good.size() - 3);
        // Dropping the last byte of the version 1 picture removes its end opcode.
        QTest::newRow("no end opcode") << good.left(good.size() - 1);
        // The frames below are zero-sized, inverted or oversized, and each must be rejected even
        // though the stream is otherwise complete.
        QTest::newRow("empty frame") << PictBuilder(2, {0, 0, 0, 10}).end().data();
        QTest::newRow("inverted frame") << PictBuilder(2, {10, 10, 0, 0}).end().data();
        QTest::newRow("frame too wide") << PictBuilder(2, {0, 0, 1, 9000}).end().data();
        QTest::newRow("frame too large") << PictBuilder(2, {0, 0, 5000, 5000}).end().data();
        // Each side spans 65535 units, and no record provides any pixels.
        QTest::newRow("frame of the largest size, no pixels")
            << PictBuilder(2, {-32768, -32768, 32767, 32767}).end().data();
        // A rectangle opcode draws no pixels, and a picture with no pixel record must give a null
        // image.
        QTest::newRow("nothing drawn")
            << PictBuilder(2, {0, 0, 2, 2}).op(0x0030).rect({0, 0, 1, 1}).end().data();
        QTest::newRow("long comment past the end")
            << PictBuilder(2, {0, 0, 2, 2}).op(0x00A1).u16(0).u16(0xFFFF).end().data();
        QTest::newRow("32-bit length past the end")
            << PictBuilder(2, {0, 0, 2, 2}).op(0x00D0).u32(0xFFFFFFFF).end().data();
        QTest::newRow("QuickTime length past the end")
            << PictBuilder(2, {0, 0, 2, 2}).op(0x8200).u32(0x7FFFFFFF).end().data();
        QTest::newRow("reserved opcode past the end")
            << PictBuilder(2, {0, 0, 2, 2}).op(0x7F00).zeros(20).end().data();
        // The region's own length field holds its size, so zero is shorter than the field itself.
        QTest::newRow("region size zero")
            << PictBuilder(2, {0, 0, 2, 2}).op(0x0001).u16(0).end().data();
        QTest::newRow("region past the end")
            << PictBuilder(2, {0, 0, 2, 2}).op(0x0001).u16(0x7FFF).end().data();
        QTest::newRow("text past the end")
            << PictBuilder(1, {0, 0, 2, 2}).op(0x28).u16(0).u16(0).u8(200).end().data();
        {
            PictBuilder p(2, {0, 0, 2, 2});
            p.op(0x0012).u16(1).zeros(8).u16(2).rect({0, 0, 8, 8}).pixMapFields(0, 1, 1, 1);
            // The colour table claims 200 entries, but no entries follow.
            QTest::newRow("pattern past the end") << p.u32(0).u16(0).u16(200).end().data();
        }
        {
            PictBuilder p(2, {0, 0, 10, 10});
            // p.data() is taken without end(), so 50000 no-op words run to the end of the buffer
            // without an end opcode.
            p.op(0x0000);
            for (int i = 0; i < 50000; ++i)
                p.u16(0x0000);
            QTest::newRow("endless no-ops") << p.data();
        }
        QTest::newRow("huge pixel map")
            << indexedRecord({0, 0, 8000, 8000}, 0x8000 | 8000, 8, 1).zeros(64).end().data();
        QTest::newRow("pixel map taller than its data")
            << indexedRecord({0, 0, 4000, 100}, 0x8000 | 100, 8, 1).zeros(64).end().data();
        QTest::newRow("row bytes zero")
            << indexedRecord({0, 0, 2, 2}, 0x8000, 8, 1).zeros(64).end().data();
        QTest::newRow("row bytes short of the width")
            << indexedRecord({0, 0, 2, 20}, 0x8000 | 4, 8, 1).zeros(64).end().data();
        QTest::newRow("colour table too large")
            << indexedRecord({0, 0, 2, 2}, 0x8002, 8, 0x7FFF).zeros(64).end().data();
        QTest::newRow("colour table negative")
            << indexedRecord({0, 0, 2, 2}, 0x8002, 8, 0xFFF0).zeros(64).end().data();
        QTest::newRow("pixel size 3")
            << indexedRecord({0, 0, 2, 2}, 0x8002, 3, 1).zeros(64).end().data();
        QTest::newRow("row count past the end")
            << indexedRecord({0, 0, 1, 16}, 0x8010, 8, 1).u8(200).zeros(4).end().data();
        QTest::newRow("row unpacks short")
            << indexedRecord({0, 0, 1, 16}, 0x8010, 8, 1).u8(2).u8(1).u8(0).end().data();
        {
            PictBuilder p(2, {0, 0, 2, 2});
            directHeader(p, {0, 0, 2, 2}, 8, 1, 8, 1, {0, 0, 2, 2}, {0, 0, 2, 2});
            QTest::newRow("direct pixel size 8") << p.zeros(16).end().data();
        }
        {
            PictBuilder p(2, {0, 0, 1, 4});
            directHeader(p, {0, 0, 1, 4}, 16, 4, 32, 2, {0, 0, 1, 4}, {0, 0, 1, 4});
            // Planar packing with only two components.
            QTest::newRow("planar with two components") << p.u8(1).u8(-7).u8(0).end().data();
        }
        {
            PictBuilder p(2, {0, 0, 1, 4});
            directHeader(p, {0, 0, 1, 4}, 16, 7, 32, 3, {0, 0, 1, 4}, {0, 0, 1, 4});
            // packType 7 is not one of the packings the handMade rows use.
            QTest::newRow("unknown packing") << p.zeros(16).end().data();
        }
        {
            // One pixel stretched over the whole frame, again and again.
            PictBuilder p(2, {0, 0, 2048, 2048});
            for (int i = 0; i < 40; ++i) {
                // Each record stretches one pixel over the whole 2048 x 2048 frame. Forty of them
                // must still give a null image, so the decoder has to refuse this much drawing.
                directHeader(p, {0, 0, 1, 1}, 4, 1, 32, 3, {0, 0, 1, 1}, {0, 0, 2048, 2048});
                p.u32(0x00FF0000);
            }
            QTest::newRow("repeated full-frame draws") << p.end().data();
        }
    }
    void damaged()
    {
        QFETCH(QByteArray, pict);
        // Only a null result is accepted. Any image decoded from these rows, however partial,
        // fails the row.
        QVERIFY(platform::decodePict(pict).isNull());
    }

    void recognised_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("expected");
        QTest::newRow("version 1") << PictBuilder(1, {0, 0, 1, 1}).data() << true;
        QTest::newRow("version 2") << PictBuilder(2, {0, 0, 1, 1}).data() << true;
        // A picture with the 512-byte file header in front must also be recognised.
        QTest::newRow("version 2 in a file") << PictBuilder(2, {0, 0, 1, 1}, true).data() << true;
        QTest::newRow("version 1 in a file") << PictBuilder(1, {0, 0, 1, 1}, true).data() << true;
        QTest::newRow("empty") << QByteArray() << false;
        // 600 zero bytes contain a file header's worth of zeros, but no valid picture header after
        // it.
        QTest::newRow("zeros") << QByteArray(600, '\0') << false;
        QTest::newRow("png") << readFile(dataPath(QStringLiteral("direct.png"))) << false;
    }
    void recognised()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, expected);
        QCOMPARE(platform::isPict(data), expected);
    }

    void loaderReadsPictByContent_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("pct") << "logo.pct";
        QTest::newRow("other name") << "logo.bin";
        QTest::newRow("no suffix") << "logo";
    }
    void loaderReadsPictByContent()
    {
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        // The same PICT file is copied under each name, so only the suffix differs between rows.
        QVERIFY(QFile::copy(dataPath(QStringLiteral("indexed-packed.pct")), path));
        const QImage loaded = platform::loadPicture(path);
        QVERIFY(!loaded.isNull());
        // The loader must give the very same image as decoding the file's bytes directly.
        QCOMPARE(loaded, platform::decodePict(readFile(path)));
    }

    void loaderOtherFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("loads");
        const QByteArray png = readFile(dataPath(QStringLiteral("direct.png")));
        QTest::newRow("png") << png << "a.png" << true;
        // A PNG with a PICT suffix must still load, so the suffix does not force the PICT decoder.
        QTest::newRow("png named as a PICT") << png << "a.pct" << true;
        // 530 bytes is the 512-byte header plus a truncated picture, so it is recognised as PICT
        // but cannot decode.
        QTest::newRow("damaged PICT") << bitmapPicture(true).left(530) << "a.pct" << false;
        QTest::newRow("damaged PICT, other name")
            << bitmapPicture(true).left(530) << "a.dat" << false;
        QTest::newRow("text") << QByteArray("no picture here") << "a.txt" << false;
        QTest::newRow("empty file") << QByteArray() << "a.pct" << false;
    }
    void loaderOtherFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, fileName);
        QFETCH(bool, loads);
        QTemporaryDir dir;
        QFile file(dir.filePath(fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // Only whether an image came back is checked, not its pixels.
        QCOMPARE(!platform::loadPicture(file.fileName()).isNull(), loads);
    }

    void loaderMissingFile()
    {
        QTemporaryDir dir;
        // A path that does not exist must give a null image.
        QVERIFY(platform::loadPicture(dir.filePath(QStringLiteral("missing.pct"))).isNull());
    }
};

// A main with no GUI application, since these tests only decode into QImage.
QTEST_GUILESS_MAIN(TestPictDecoder)
#include "tst_pictdecoder.moc"
