/*
 * Checks how EPS previews are read: the TIFF section of a DOS binary EPS file, the hex bitmap of
 * an EPSI preview comment, and the file-level loaders built on them. Helpers build the files in
 * memory: dosHeader packs the 30-byte binary header, dosEps places PostScript then TIFF after it,
 * epsi wraps preview lines in a small EPS, and greyRow reads a row back as grey levels. epsPreview
 * and epsiPreview take bytes and give a null image on failure; loadEpsPreview gives no value for
 * files that are not EPS and a null image for EPS files whose preview cannot be read; loadPicture
 * gives a null image in both cases.
 */
#include "platform/EpsPreview.h"
#include "platform/PictureLoader.h"
#include "tests/support/MacFixtures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using macfixtures::writeFile;

namespace {

// Lowest byte first, as the binary header stores its fields: 30 gives 1E 00 00 00.
QByteArray littleEndian32(std::uint32_t value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

// A 6 × 4 picture: red top-left pixel, blue bottom-right, the rest green.
QImage samplePicture()
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(qRgb(0, 255, 0));
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(5, 3, qRgb(0, 0, 255));
    return image;
}

QByteArray tiffOf(const QImage &image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    if (!writer.write(image))
        qFatal("cannot write TIFF: %s", qPrintable(writer.errorString()));
    return buffer.data();
}

// An EPS file with no preview of its own, used as the PostScript section and as the no-preview
// case.
const QByteArray plainPostScript = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 6 4\n"
                                   "%%EndComments\n0 0 6 4 rectfill\nshowpage\n%%EOF\n";

// Section positions are byte offsets from the start of the file.
struct DosSections {
    std::uint32_t psOffset, psLength, tiffOffset, tiffLength;
};

QByteArray dosHeader(const DosSections &sections)
{
    // Magic, PostScript offset and length, two zero fields for the unused Windows metafile
    // section, TIFF offset and length, then 0xFFFF in the checksum field: 4 + 6 × 4 + 2 = 30
    // bytes.
    return QByteArray("\xC5\xD0\xD3\xC6", 4) + littleEndian32(sections.psOffset) +
           littleEndian32(sections.psLength) + littleEndian32(0) + littleEndian32(0) +
           littleEndian32(sections.tiffOffset) + littleEndian32(sections.tiffLength) +
           QByteArray("\xFF\xFF", 2);
}

// header, PostScript, TIFF
QByteArray dosEps(const QByteArray &postScript, const QByteArray &tiff)
{
    // The sections start right after the 30-byte header; with no TIFF both its offset and its
    // length are 0.
    const std::uint32_t psOffset = 30;
    const std::uint32_t tiffOffset = psOffset + postScript.size();
    return dosHeader({psOffset, std::uint32_t(postScript.size()), tiff.isEmpty() ? 0 : tiffOffset,
                      std::uint32_t(tiff.size())}) +
           postScript + tiff;
}

QByteArray epsi(const QByteArray &preview)
{
    // The preview lines go between the header comments and the drawing, where an EPSI file keeps
    // them.
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n%%EndComments\n" + preview +
           "0 0 10 10 rectfill\nshowpage\n%%EOF\n";
}

QList<int> greyRow(const QImage &image, int y)
{
    QList<int> row;
    for (int x = 0; x < image.width(); ++x)
        row << qGray(image.pixel(x, y));
    return row;
}

} // namespace

class TestEpsPreview : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString file = m_dir.filePath(name);
        // Stops the whole run if the file cannot be written, since every later check would read
        // the wrong bytes.
        if (!writeFile(file, bytes))
            qFatal("cannot write %s", qPrintable(file));
        return file;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void dosEpsTiffPreview()
    {
        const QByteArray file = dosEps(plainPostScript, tiffOf(samplePicture()));
        const QImage preview = platform::epsPreview(file);
        QCOMPARE(preview.size(), QSize(6, 4));
        // The corner pixels show that the TIFF was read the right way round, neither flipped nor
        // mirrored.
        QCOMPARE(preview.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(preview.pixel(5, 3), qRgb(0, 0, 255));
        QCOMPARE(preview.pixel(2, 2), qRgb(0, 255, 0));

        // The same through the file-level readers, as the preview opens it.
        const QString path = write(QStringLiteral("dos.eps"), file);
        const auto loaded = platform::loadEpsPreview(path);
        QVERIFY(loaded);
        QCOMPARE(loaded->size(), QSize(6, 4));
        QCOMPARE(loaded->pixel(5, 3), qRgb(0, 0, 255));
        // loadPicture takes the EPS preview for this file too.
        QCOMPARE(platform::loadPicture(path).pixel(0, 0), qRgb(255, 0, 0));
    }

    void dosEpsTiffBeforePostScript()
    {
        const QByteArray tiff = tiffOf(samplePicture());
        // Offsets come from the header, so a TIFF stored first, at 30, with the PostScript after
        // it, reads the same.
        const QByteArray file =
            dosHeader({std::uint32_t(30 + tiff.size()), std::uint32_t(plainPostScript.size()), 30,
                       std::uint32_t(tiff.size())}) +
            tiff + plainPostScript;
        QCOMPARE(platform::epsPreview(file).size(), QSize(6, 4));
        QCOMPARE(platform::loadPicture(write(QStringLiteral("tiff-first.eps"), file)).size(),
                 QSize(6, 4));
    }

    void hostileDosHeaders_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray tiff = tiffOf(samplePicture());
        const QByteArray good = dosEps(plainPostScript, tiff);
        // Where dosEps puts the TIFF: straight after the PostScript.
        const std::uint32_t tiffOffset = 30 + plainPostScript.size();
        const std::uint32_t psLength = plainPostScript.size();
        const std::uint32_t tiffLength = tiff.size();
        // Everything after the header, reused under each altered header.
        const QByteArray tail = good.sliced(30);
        // An offset equal to the file size: the section would start just past the last byte.
        QTest::newRow("TIFF offset past the end")
            << dosHeader({30, psLength, std::uint32_t(good.size()), tiffLength}) + tail;
        QTest::newRow("TIFF length past the end")
            << dosHeader({30, psLength, tiffOffset, tiffLength + 1}) + tail;
        QTest::newRow("huge TIFF length")
            << dosHeader({30, psLength, tiffOffset, 0xFFFFFFFF}) + tail;
        // 0xFFFFFFF0 + 0x100 is 0x1000000F0; cut to 32 bits it is 0xF0, 240, which would look like
        // a section inside the file.
        QTest::newRow("offset and length wrap 32 bits")
            << dosHeader({30, psLength, 0xFFFFFFF0, 0x100}) + tail;
        // No TIFF, and PostScript without an EPSI comment: nothing is left to show.
        QTest::newRow("no TIFF section") << dosHeader({30, psLength, 0, 0}) + tail;
        // The TIFF fields point at the PostScript bytes, which are not a TIFF.
        QTest::newRow("TIFF section of garbage") << dosHeader({30, psLength, 30, psLength}) + tail;
        QTest::newRow("TIFF cut short") << dosEps(plainPostScript, tiff.first(tiff.size() / 2));
        QTest::newRow("PostScript past the end") << dosHeader({30, 0xFFFFFFFF, 0, 0}) + tail;
        // One byte short of the 30-byte header.
        QTest::newRow("header cut short") << good.first(29);
        QTest::newRow("magic only") << good.first(4);
    }
    void hostileDosHeaders()
    {
        QFETCH(QByteArray, file);
        QVERIFY(platform::epsPreview(file).isNull());
        const auto loaded = platform::loadEpsPreview(write(QStringLiteral("hostile.eps"), file));
        // The file announces itself as an EPS file, so it is not handed to other readers.
        QVERIFY(loaded);
        // Engaged but null: the file was taken as EPS and its preview could not be read.
        QVERIFY(loaded->isNull());
        QVERIFY(platform::loadPicture(m_dir.filePath(QStringLiteral("hostile.eps"))).isNull());
    }

    void dosEpsFallsBackToEpsiInItsPostScript()
    {
        // 8 × 1 pixels at 1 bit: 0F is 00001111 and a set bit is black, so four white pixels, then
        // four black.
        const QByteArray postScript = epsi("%%BeginPreview: 8 1 1 1\n% 0F\n%%EndPreview\n");
        const QByteArray file = dosEps(postScript, QByteArray());
        const QImage preview = platform::epsPreview(file);
        QCOMPARE(preview.size(), QSize(8, 1));
        QCOMPARE(greyRow(preview, 0), (QList<int>{255, 255, 255, 255, 0, 0, 0, 0}));
        const auto loaded = platform::loadEpsPreview(write(QStringLiteral("dos-epsi.eps"), file));
        QVERIFY(loaded);
        QCOMPARE(loaded->size(), QSize(8, 1));
    }

    void epsiDepths_data()
    {
        QTest::addColumn<QByteArray>("preview");
        QTest::addColumn<QList<int>>("firstRow");
        QTest::addColumn<QList<int>>("lastRow");
        QTest::addColumn<QSize>("size");
        // A5 is 10100101, giving black, white, black, white, white, black, white, black; 01 leaves
        // only the last pixel black.
        QTest::newRow("1 bit") << QByteArray("%%BeginPreview: 8 2 1 2\n% A5\n% 01\n%%EndPreview\n")
                               << QList<int>{0, 255, 0, 255, 255, 0, 255, 0}
                               << QList<int>{255, 255, 255, 255, 255, 255, 255, 0} << QSize(8, 2);
        // Width 3 uses the top three bits of each byte: E0 gives three black, 20 (00100000) gives
        // white, white, black; the other bits are padding.
        QTest::newRow("1 bit, padded rows")
            << QByteArray("%%BeginPreview: 3 2 1 2\n% E0\n% 20\n%%EndPreview\n")
            << QList<int>{0, 0, 0} << QList<int>{255, 255, 0} << QSize(3, 2);
        // 1B holds 0, 1, 2 and 3 in two-bit fields; higher values are darker in steps of 85,
        // giving 255, 170, 85 and 0.
        QTest::newRow("2 bits") << QByteArray("%%BeginPreview: 4 1 2 1\n% 1B\n%%EndPreview\n")
                                << QList<int>{255, 170, 85, 0} << QList<int>{255, 170, 85, 0}
                                << QSize(4, 1);
        // Nibbles 0, F and 8 for three pixels, 8 giving 255 − 8 × 17 = 119; the fourth nibble is
        // padding.
        QTest::newRow("4 bits") << QByteArray("%%BeginPreview: 3 1 4 1\n% 0F80\n%%EndPreview\n")
                                << QList<int>{255, 0, 119} << QList<int>{255, 0, 119}
                                << QSize(3, 1);
        // At 8 bits the grey is the byte inverted: 80 gives 127 and 40 gives 191.
        QTest::newRow("8 bits") << QByteArray(
                                       "%%BeginPreview: 2 2 8 2\n% 00ff\n% 8040\n%%EndPreview\n")
                                << QList<int>{255, 0} << QList<int>{127, 191} << QSize(2, 2);
        // Hex digits are gathered across lines and spaces, so these three lines still read
        // 00ff8040, although the header declares one line.
        QTest::newRow("data split oddly")
            << QByteArray("%%BeginPreview: 2 2 8 1\n% 0\n%0ff 8\n% 04 0\n%%EndPreview\n")
            << QList<int>{255, 0} << QList<int>{127, 191} << QSize(2, 2);
        // Lines ended by CR alone still part the preview.
        QTest::newRow("Mac line ends")
            << QByteArray("%%BeginPreview: 8 1 1 1\r% FF\r%%EndPreview\r") << QList<int>(8, 0)
            << QList<int>(8, 0) << QSize(8, 1);
        QTest::newRow("DOS line ends")
            << QByteArray("%%BeginPreview: 8 1 1 1\r\n% 00\r\n%%EndPreview\r\n")
            << QList<int>(8, 255) << QList<int>(8, 255) << QSize(8, 1);
        // Lines holding only "% " add no data.
        QTest::newRow("blank lines between rows, as Ghostscript writes")
            << QByteArray("%%BeginPreview: 1 2 8 2\n% ff\n% \n% 00\n% \n%%EndPreview\n")
            << QList<int>{0} << QList<int>{255} << QSize(1, 2);
    }
    void epsiDepths()
    {
        QFETCH(QByteArray, preview);
        QFETCH(QList<int>, firstRow);
        QFETCH(QList<int>, lastRow);
        QFETCH(QSize, size);
        const QImage image = platform::epsiPreview(epsi(preview));
        QCOMPARE(image.size(), size);
        QCOMPARE(greyRow(image, 0), firstRow);
        QCOMPARE(greyRow(image, image.height() - 1), lastRow);
    }

    void malformedEpsi_data()
    {
        QTest::addColumn<QByteArray>("preview");
        QTest::newRow("none") << QByteArray();
        // Depths 3 and 16 are not read.
        QTest::newRow("depth 3") << QByteArray("%%BeginPreview: 8 1 3 1\n% FF\n%%EndPreview\n");
        QTest::newRow("depth 16") << QByteArray("%%BeginPreview: 1 1 16 1\n% FFFF\n%%EndPreview\n");
        QTest::newRow("no width") << QByteArray("%%BeginPreview: 0 1 8 1\n%%EndPreview\n");
        QTest::newRow("negative height")
            << QByteArray("%%BeginPreview: 1 -1 8 1\n% FF\n%%EndPreview\n");
        QTest::newRow("missing numbers") << QByteArray("%%BeginPreview: 8 1\n% FF\n%%EndPreview\n");
        QTest::newRow("not numbers") << QByteArray("%%BeginPreview: a b c d\n% FF\n%%EndPreview\n");
        // Two rows are declared but only one byte is given.
        QTest::newRow("short data") << QByteArray("%%BeginPreview: 8 2 1 2\n% FF\n%%EndPreview\n");
        // The file ends with no %%EndPreview.
        QTest::newRow("data ends at the end") << QByteArray("%%BeginPreview: 8 2 1 2\n% FF\n");
        QTest::newRow("not hexadecimal")
            << QByteArray("%%BeginPreview: 8 1 1 1\n% FG\n%%EndPreview\n");
        // 1000000 × 1000000 pixels declared over a one-byte body.
        QTest::newRow("enormous") << QByteArray(
            "%%BeginPreview: 1000000 1000000 1 1\n% FF\n%%EndPreview\n");
        // A width that does not fit in 64 bits.
        QTest::newRow("beyond 64 bits")
            << QByteArray("%%BeginPreview: 99999999999999999999 2 8 1\n% FF\n%%EndPreview\n");
        // One row of 2000000000 bytes declared, one byte given.
        QTest::newRow("wide but short")
            << QByteArray("%%BeginPreview: 2000000000 1 8 1\n% FF\n%%EndPreview\n");
    }
    void malformedEpsi()
    {
        QFETCH(QByteArray, preview);
        QVERIFY(platform::epsiPreview(epsi(preview)).isNull());
        // The byte-level EPS reader, which falls back to EPSI, gives null too.
        QVERIFY(platform::epsPreview(epsi(preview)).isNull());
    }

    void ghostscriptEpsi()
    {
        const QString executable = QStandardPaths::findExecutable(QStringLiteral("ps2epsi"));
        // Fails, rather than skips, when ps2epsi is missing.
        QVERIFY2(!executable.isEmpty(), "ps2epsi (Ghostscript) is not installed");
        // 40 × 20 points, black in the upper half.
        const QString eps = write(QStringLiteral("top.eps"),
                                  "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 40 20\n"
                                  "%%EndComments\n0 10 40 10 rectfill\nshowpage\n%%EOF\n");
        const QString output = m_dir.filePath(QStringLiteral("top.epsi"));
        QProcess process;
        process.start(executable, {eps, output});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);

        const QImage preview = platform::loadPicture(output);
        QCOMPARE(preview.size(), QSize(40, 20));
        // PostScript's y axis points up, so the rectangle from y 10 to 20 is the upper half: image
        // row 2 is black and row 17 white.
        QCOMPARE(qGray(preview.pixel(20, 2)), 0);
        QCOMPARE(qGray(preview.pixel(20, 17)), 255);
    }

    void otherFiles()
    {
        const QString png = m_dir.filePath(QStringLiteral("picture.png"));
        QVERIFY(samplePicture().save(png));
        // A PNG is not EPS, so loadEpsPreview gives no value and loadPicture reads the file by
        // itself.
        QVERIFY(!platform::loadEpsPreview(png));
        QCOMPARE(platform::loadPicture(png).pixel(5, 3), qRgb(0, 0, 255));

        const QString postScript = write(QStringLiteral("plain.eps"), plainPostScript);
        const auto noPreview = platform::loadEpsPreview(postScript);
        QVERIFY(noPreview);
        QVERIFY(noPreview->isNull());
        QVERIFY(platform::loadPicture(postScript).isNull());

        const QString missing = m_dir.filePath(QStringLiteral("missing.eps"));
        // A missing file and a directory give no value, not an empty preview.
        QVERIFY(!platform::loadEpsPreview(missing));
        QVERIFY(platform::loadPicture(missing).isNull());
        QVERIFY(!platform::loadEpsPreview(m_dir.path()));
        // An empty file gives a null picture.
        QVERIFY(platform::loadPicture(write(QStringLiteral("empty.eps"), QByteArray())).isNull());
    }
};

QTEST_MAIN(TestEpsPreview)
#include "tst_epspreview.moc"
