/*
 * Checks the pictures exactly as the build installs them, with no folder override. The accessors
 * therefore read the real Resources folder next to the executables. One test checks where that
 * folder is. Another checks that each accessor gives an image of its shipped size, and a third
 * that the nine layout diagrams all differ. The last one checks, pixel by pixel, that the decoded
 * logo matches what an external converter reads from the same file.
 */
#include "app/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

namespace {

using Accessor = QImage (*)();

} // namespace

// The pictures as the build ships them, in the Resources folder beside bin/.
class TestShippedPictures : public QObject {
    Q_OBJECT

private slots:
    void resourcesFolderBesideTheExecutables()
    {
        // absolutePath() removes the "..", and the result is compared as a string, so
        // resourcesFolder() must also return a normalised absolute path.
        const QString expected =
            QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources"))
                .absolutePath();
        QCOMPARE(pictures::resourcesFolder(), expected);
    }

    void everyPictureLoads_data()
    {
        QTest::addColumn<quintptr>("accessor");
        QTest::addColumn<QSize>("size");
        // All nine layout diagrams share one size.
        const QSize diagram(65, 32);
        QTest::newRow("mervane") << quintptr(&pictures::mervane) << QSize(170, 65);
        QTest::newRow("tyou0") << quintptr(&pictures::tyou0) << diagram;
        QTest::newRow("tyou1") << quintptr(&pictures::tyou1) << diagram;
        QTest::newRow("tyou2") << quintptr(&pictures::tyou2) << diagram;
        QTest::newRow("tyou3") << quintptr(&pictures::tyou3) << diagram;
        QTest::newRow("tyou4") << quintptr(&pictures::tyou4) << diagram;
        QTest::newRow("tyou5") << quintptr(&pictures::tyou5) << diagram;
        QTest::newRow("tyou6") << quintptr(&pictures::tyou6) << diagram;
        QTest::newRow("tyou7") << quintptr(&pictures::tyou7) << diagram;
        QTest::newRow("tyou8") << quintptr(&pictures::tyou8) << diagram;
        QTest::newRow("icon") << quintptr(&pictures::icon) << QSize(48, 48);
    }
    void everyPictureLoads()
    {
        QFETCH(quintptr, accessor);
        QFETCH(QSize, size);
        // Casts the stored quintptr back to the accessor it was made from.
        const QImage picture = reinterpret_cast<Accessor>(accessor)();
        // Checked before the size, so that a file that is missing or cannot be read reports as a
        // null image and not as a 0 x 0 size.
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), size);
    }

    void diagramsDiffer()
    {
        // Compares each of the 36 pairs of layouts 0 to 8 once. QImage's != compares pixel data.
        for (int a = 0; a < 9; ++a)
            for (int b = a + 1; b < 9; ++b)
                QVERIFY2(pictures::tyou(a) != pictures::tyou(b),
                         qPrintable(QStringLiteral("layouts %1 and %2").arg(a).arg(b)));
    }

    // ImageMagick wrote the logo; what it reads back is what the decoder must draw.
    void logoAsImageMagickReadsIt()
    {
        QProcess convert;
        // "png:-" makes the converter write PNG to its standard output, which is read back below.
        convert.start(QStringLiteral("convert-im6.q16"),
                      {pictures::resourcesFolder() + QStringLiteral("/mervane.pct"),
                       QStringLiteral("png:-")});
        // Fails if the process does not start or has not finished within 30 seconds.
        QVERIFY(convert.waitForFinished(30000));
        QCOMPARE(convert.exitCode(), 0);
        // Both images are converted to RGB32, so only their pixel values can differ.
        const QImage expected = QImage::fromData(convert.readAllStandardOutput(), "PNG")
                                    .convertToFormat(QImage::Format_RGB32);
        QVERIFY(!expected.isNull());
        const QImage logo = pictures::mervane().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(logo.size(), expected.size());
        // Goes pixel by pixel instead of comparing whole images, so a failure names the first
        // pixel that differs and both values in hex.
        for (int y = 0; y < logo.height(); ++y)
            for (int x = 0; x < logo.width(); ++x)
                QVERIFY2(logo.pixel(x, y) == expected.pixel(x, y),
                         qPrintable(QStringLiteral("pixel %1,%2: %3, expected %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(logo.pixel(x, y), 8, 16)
                                        .arg(expected.pixel(x, y), 8, 16)));
    }
};

QTEST_GUILESS_MAIN(TestShippedPictures)
#include "tst_shippedpictures.moc"
