/*
 * Checks the pure functions that turn the signature job's typed texts into script parameters, with
 * no window and no InDesign. Size, bleed and grid texts go through signatureGeometry.
 * makedocuTyouParameters then flattens that geometry, with the side count in front, into the ten
 * document texts. signatureScaleOffset picks the scale and offset texts for each placement mode,
 * and setPDFtyouParameters flattens one placement into eleven texts. validGridSize decides which
 * grid texts a job may use.
 */
#include "imposition/GridSize.h"
#include "imposition/SignatureGeometry.h"
#include "imposition/SignaturePlacementParameters.h"

#include <QTest>

using imposition::ScaleOffsetTexts;
using imposition::SignatureSizeFields;

class TestSignatureParameters : public QObject {
    Q_OBJECT

private slots:
    // Expected lists read: sides, sheet width, sheet height, origin x, origin y, cell height, cell
    // width, bleed, columns, rows. A cell is the page plus the bleed on both sides. The sheet is
    // the cells less one bleed at each outer edge: A4 with bleed 3 on 2 x 2 gives cells of 216 x
    // 303 and a sheet of 2 x 216 − 6 = 426 by 2 x 303 − 6 = 600.
    void makedocuTyou_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("bleedEnabled");
        QTest::addColumn<QString>("bleed");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("sides");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("A4 with bleed, 2x2")
            << "210"
            << "297" << true << "3"
            << "2"
            << "2" << 3 << QStringList{"3", "426", "600", "-3", "-3", "303", "216", "3", "2", "2"};
        // With the bleed off the typed 3 is ignored, so the sheet is just 2 x 210 by 2 x 297.
        QTest::newRow("bleed field disabled")
            << "210"
            << "297" << false << "3"
            << "2"
            << "2" << 4 << QStringList{"4", "420", "594", "0", "0", "297", "210", "0", "2", "2"};
        // Cells of 105.5 x 55.25 give a sheet of 3 x 105.5 − 5 = 311.5 by 55.25 − 5 = 50.25.
        QTest::newRow("3x1 fractional")
            << "100.5"
            << "50.25" << true << "2.5"
            << "3"
            << "1" << 7 << QStringList{"7",     "311.5", "50.25", "-2.5", "-2.5",
                                       "55.25", "105.5", "2.5",   "3",    "1"};
        // Stored in single precision: 1.00000001 is 1 as a float.
        QTest::newRow("single-precision cell")
            << "1.00000001"
            << "2.00000001" << false << ""
            << "1"
            << "1" << 1 << QStringList{"1", "1", "2", "0", "0", "2", "1", "0", "1", "1"};
        // The sheet is computed from the cell as stored: 0.3f * 100 is not 30.
        QTest::newRow("sheet from the stored cell")
            << "0.3"
            << "1" << false << ""
            << "100"
            << "1" << 1
            << QStringList{"1", "30.000002", "1", "0", "0", "1", "0.3", "0", "100", "1"};
        // Length texts that do not start with a number, the empty height among them, read as 0;
        // the side count passes through unchanged.
        QTest::newRow("texts that are not numbers read as 0")
            << "abc"
            << "" << true << "x"
            << "2"
            << "2" << 1 << QStringList{"1", "0", "0", "0", "0", "0", "0", "0", "2", "2"};
        // Only the leading number counts, so 210mm is 210 and 3mm is 3, and the column text 2.9 is
        // cut to 2, giving the 426 width of the first row.
        QTest::newRow("trailing unit and fractional grid")
            << "210mm"
            << "297" << true << "3mm"
            << "2.9"
            << "1" << 2 << QStringList{"2", "426", "297", "-3", "-3", "303", "216", "3", "2", "1"};
        // 100 cells of 12 less one bleed at each edge: 1200 − 2 = 1198.
        QTest::newRow("largest grid")
            << "10"
            << "10" << true << "1"
            << "100"
            << "100" << 2
            << QStringList{"2", "1198", "1198", "-1", "-1", "12", "12", "1", "100", "100"};
    }
    void makedocuTyou()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(bool, bleedEnabled);
        QFETCH(QString, bleed);
        QFETCH(QString, columns);
        QFETCH(QString, rows);
        QFETCH(int, sides);
        QFETCH(QStringList, expected);
        const SignatureSizeFields fields{width, height, bleedEnabled, bleed, columns, rows};
        const auto geometry = imposition::signatureGeometry(fields);
        QCOMPARE(imposition::makedocuTyouParameters(sides, geometry), expected);
    }

    // The expected cells add the width, read as a double, to twice the bleed widened from float,
    // and round that sum to float once; the origin is the negated bleed.
    void geometryIsSinglePrecision()
    {
        const auto geometry =
            imposition::signatureGeometry({"210.3", "297.7", true, "3.1", "3", "2"});
        QCOMPARE(geometry.bleed, 3.1f);
        QCOMPARE(geometry.cellWidth, float(210.3 + 2 * double(3.1f)));
        QCOMPARE(geometry.cellHeight, float(297.7 + 2 * double(3.1f)));
        QCOMPARE(geometry.originX, -3.1f);
        QCOMPARE(geometry.originY, -3.1f);
        QCOMPARE(geometry.columns, 3);
        QCOMPARE(geometry.rows, 2);
    }

    // Lists read scale x, scale y, offset x, offset y. Mode 0 keeps the typed scales with offsets
    // 0, modes 1 and 2 send 100 and 0, and only mode 3 passes the texts untouched, leading blank
    // and unit included.
    void scaleOffset_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("centre keeps the scale") << 0 << QStringList{"150", "80", "0", "0"};
        QTest::newRow("fit") << 1 << QStringList{"100", "100", "0", "0"};
        QTest::newRow("proportional fit") << 2 << QStringList{"100", "100", "0", "0"};
        QTest::newRow("free, texts as typed") << 3 << QStringList{"150", "80", " 5", "-2.5mm"};
    }
    void scaleOffset()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, expected);
        const ScaleOffsetTexts typed{"150", "80", " 5", "-2.5mm"};
        const ScaleOffsetTexts sent = imposition::signatureScaleOffset(mode, typed);
        QCOMPARE((QStringList{sent.scaleX, sent.scaleY, sent.offsetX, sent.offsetY}), expected);
    }

    // Lists read side, position, path, page, crop index, transparency as 1 or 0, the four texts
    // signatureScaleOffset gives for the mode, then the mode; the path keeps its space.
    void setPDFtyou_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("free, transparent")
            << 3 << true
            << QStringList{"2", "4", "/tmp/a b.pdf", "7", "2", "1", "150", "150", "5", "5", "3"};
        QTest::newRow("fit, opaque")
            << 1 << false
            << QStringList{"2", "4", "/tmp/a b.pdf", "7", "2", "0", "100", "100", "0", "0", "1"};
    }
    void setPDFtyou()
    {
        QFETCH(int, mode);
        QFETCH(bool, transparent);
        QFETCH(QStringList, expected);
        imposition::SignaturePlacement placement;
        placement.side = 2;
        placement.position = 4;
        placement.filePath = QStringLiteral("/tmp/a b.pdf");
        placement.pageInFile = QStringLiteral("7");
        placement.settings.cropIndex = 2;
        placement.settings.transparentBackground = transparent;
        placement.settings.placementMode = mode;
        placement.settings.fields = {"150", "150", "5", "5"};
        QCOMPARE(imposition::setPDFtyouParameters(placement), expected);
    }

    // A refused text has no value, which value_or turns into 0. Whole numbers from 1 to 100 pass,
    // read from their leading number, so 4.0, 1e2, blanks in front and a trailing unit are
    // accepted.
    void validGridSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // 0: refused
        QTest::newRow("start value") << "2" << 2;
        QTest::newRow("smallest") << "1" << 1;
        QTest::newRow("largest") << "100" << 100;
        QTest::newRow("above") << "101" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-3" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("fraction") << "2.5" << 0;
        QTest::newRow("just under 1") << "0.999" << 0;
        QTest::newRow("whole with point") << "4.0" << 4;
        QTest::newRow("leading blanks") << "  7" << 7;
        QTest::newRow("trailing text") << "3mm" << 3;
        QTest::newRow("exponent") << "1e2" << 100;
        QTest::newRow("overflowing") << "1e400" << 0;
        QTest::newRow("huge") << "99999999999" << 0;
        QTest::newRow("full-width digits") << QStringLiteral("１２") << 0;
    }
    void validGridSize()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(imposition::validGridSize(text).value_or(0), expected);
    }
};

// No widget is made here, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TestSignatureParameters)
#include "tst_signatureparameters.moc"
