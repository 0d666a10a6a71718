/*
 * Checks how the preview fits a page, given in points, into a fixed box, and how points become
 * millimetre text. The fit data describe a 210 by 297 box at 410, 20: the scale is the smaller of
 * 210/width and 297/height, and the fitted sizes and centring offsets are truncated. Zero or
 * negative sides give no fit at all. The millimetre strings round to two decimals, drop trailing
 * zeros and read unreadable input as zero.
 */
#include "mainwindow/PreviewFit.h"
#include "mainwindow/Tani.h"

#include <QTest>

#include <cstdint>

class TestPreviewFit : public QObject {
    Q_OBJECT

private slots:
    void fitIntoBox_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("fittedWidth");
        QTest::addColumn<int>("fittedHeight");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("playerHeight");

        // The worked values; the scale is the single-precision number nearest the one shown.
        QTest::newRow("A4 portrait") << 595 << 842 << 0.35273159f << 209 << 296 << 410 << 20 << 311;
        // 210/842 = 0.2494 is below 297/595, so the height 595 × 0.2494 = 148.4 truncates to 148,
        // and top is 20 + (297 − 148) / 2 = 94.5, truncated to 94.
        QTest::newRow("A4 landscape")
            << 842 << 595 << 0.24940617f << 209 << 148 << 410 << 94 << 163;
        QTest::newRow("US letter") << 612 << 792 << 0.34313726f << 210 << 271 << 410 << 33 << 286;
        // Height decides here: 297/420 = 0.7071, width 283 × 0.7071 = 200.1 gives 200, and left is
        // 410 + (210 − 200) / 2 = 415.
        QTest::newRow("narrow") << 283 << 420 << 0.70714283f << 200 << 296 << 415 << 20 << 311;
        QTest::newRow("exactly the box") << 210 << 297 << 1.0f << 210 << 297 << 410 << 20 << 312;
        // Small pages are enlarged too; 2.1 in float lies just under 2.1, so 100 × scale truncates
        // to 209, not 210.
        QTest::newRow("small square, enlarged")
            << 100 << 100 << 2.0999999f << 209 << 209 << 410 << 64 << 224;
        // 210 × 1 fills the width exactly, and top is 20 + (297 − 210) / 2 = 63.5, truncated to
        // 63.
        QTest::newRow("one point") << 1 << 1 << 210.0f << 210 << 210 << 410 << 63 << 225;
        // Even at the largest int the scale stays finite, and the product truncates to 209.
        QTest::newRow("largest size")
            << INT32_MAX << INT32_MAX << float(210.0 / INT32_MAX) << 209 << 209 << 410 << 64 << 224;
    }

    void fitIntoBox()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(float, scale);
        QFETCH(int, fittedWidth);
        QFETCH(int, fittedHeight);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, playerHeight);

        const auto fit = previewfit::fitIntoBox(width, height);
        QVERIFY(fit.has_value());
        QCOMPARE(fit->scale, scale);
        // Sizes come back as floats that hold whole numbers.
        QCOMPARE(fit->width, float(fittedWidth));
        QCOMPARE(fit->height, float(fittedHeight));
        QCOMPARE(fit->left, left);
        QCOMPARE(fit->top, top);
        // The player is the fitted height plus the strip: 296 + 15 = 311 for A4, so the strip is
        // 15 high in these data.
        QCOMPARE(int(fit->height) + previewfit::MovieStripHeight, playerHeight);
    }

    void fitOfNoSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("no width") << 0 << 842;
        QTest::newRow("no height") << 595 << 0;
        QTest::newRow("nothing") << 0 << 0;
        // A negative side counts as no size, like zero.
        QTest::newRow("negative") << -595 << 842;
    }

    void fitOfNoSize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QVERIFY(!previewfit::fitIntoBox(width, height).has_value());
    }

    void pixl_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("millimetres");
        // 595 × 25.4 / 72 = 209.902, which is shown as 209.9 with the trailing zero dropped.
        QTest::newRow("A4 width") << "595"
                                  << "209.9";
        QTest::newRow("A4 height") << "842"
                                   << "297.04";
        QTest::newRow("one inch") << "72"
                                  << "25.4";
        QTest::newRow("whole millimetres") << "360"
                                           << "127";
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("below one") << "1"
                                   << "0.35";
        QTest::newRow("rounded up") << "283"
                                    << "99.84";
        // 2834.645 points is 999.9998 mm, which rounds to 1000 with no decimals left.
        QTest::newRow("carried into the whole part") << "2834.645"
                                                     << "1000";
        // 9 points is exactly 3.175 mm, and the half goes up to 3.18.
        QTest::newRow("halfway rounds away from zero") << "9"
                                                       << "3.18";
        QTest::newRow("halfway below one") << "1.8"
                                           << "0.64";
        QTest::newRow("negative") << "-595"
                                  << "-209.9";
        // -0.0035 rounds to zero and is written 0, with no minus sign.
        QTest::newRow("negative rounding to zero") << "-0.01"
                                                   << "0";
        QTest::newRow("not a number") << "abc"
                                      << "0";
        // The leading space is skipped, the number is read and the text after it is ignored.
        QTest::newRow("number before text") << " 283mm"
                                            << "99.84";
        QTest::newRow("large") << "1000000"
                               << "352777.78";
    }

    void pixl()
    {
        QFETCH(QString, points);
        QFETCH(QString, millimetres);
        QCOMPARE(tani::pixl(points), millimetres);
    }

    void sizeText_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("text");
        QTest::newRow("A4") << 595 << 842 << "Width 209.9mm Height 297.04mm";
        QTest::newRow("letter") << 612 << 792 << "Width 215.9mm Height 279.4mm";
        // A zero size still gives the full text with 0mm, whereas fitIntoBox gives nothing for it.
        QTest::newRow("no size") << 0 << 0 << "Width 0mm Height 0mm";
    }

    void sizeText()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, text);
        QCOMPARE(previewfit::sizeText(width, height), text);
    }
};

// No widgets are made, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestPreviewFit)
#include "tst_previewfit.moc"
