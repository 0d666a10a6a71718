/*
 * Table-driven checks of placement::gutterShift, which turns the gutter field text, the bleed and
 * the page side into the shift text that ends each facing or booklet placement call. The rows pin
 * one formula per placement mode. Centre subtracts half the bleed, whatever the pass. Fit and Pfit
 * hand back the gutter text unchanged on right-hand pages and a negated number on left-hand ones.
 * Free subtracts the whole bleed on one side only, and the pass decides which side. Modes outside
 * the four give no value.
 */
#include "placement/GutterShift.h"
#include "placement/PlacementMode.h"

#include <QTest>

using placement::PageSide;
using placement::PlacementPass;

class TestGutterShift : public QObject {
    Q_OBJECT

private slots:
    void gutterShift_data()
    {
        // mode is an int column, so rows write +PlaceCenter and the like: unary plus promotes the
        // enumerator to int. Gutter and expected are texts because the function reads the field
        // text and returns text, not a number.
        QTest::addColumn<PlacementPass>("pass");
        QTest::addColumn<int>("mode");
        QTest::addColumn<PageSide>("side");
        QTest::addColumn<QString>("gutter");
        QTest::addColumn<int>("bleed");
        QTest::addColumn<QString>("expected");

        const auto facing = PlacementPass::FacingPage;
        const auto booklet = PlacementPass::Booklet;
        const auto right = PageSide::RightHand;
        const auto left = PageSide::LeftHand;
        using namespace placement;

        // Centre worked example: 5 − 3/2 = 3.5 on the right-hand page, and the left-hand page
        // takes the negation, −3.5. The booklet rows below give the same results, so the pass
        // plays no part in this mode.
        QTest::newRow("centre, facing, right")
            << facing << +PlaceCenter << right << "5" << 3 << "3.5";
        QTest::newRow("centre, facing, left")
            << facing << +PlaceCenter << left << "5" << 3 << "-3.5";
        QTest::newRow("centre, booklet, right")
            << booklet << +PlaceCenter << right << "5" << 3 << "3.5";
        QTest::newRow("centre, booklet, left")
            << booklet << +PlaceCenter << left << "5" << 3 << "-3.5";
        // With gutter 0 the centre shift crosses zero: 0 − 1.5 = −1.5 on the right-hand page, and
        // the left-hand page flips it to 1.5.
        QTest::newRow("centre, gutter 0, right")
            << facing << +PlaceCenter << right << "0" << 3 << "-1.5";
        QTest::newRow("centre, gutter 0, left")
            << facing << +PlaceCenter << left << "0" << 3 << "1.5";
        QTest::newRow("centre, no bleed, right")
            << facing << +PlaceCenter << right << "10" << 0 << "10";
        QTest::newRow("centre, no bleed, left")
            << facing << +PlaceCenter << left << "10" << 0 << "-10";
        // 1.5 − 1.5 = 0 on both sides, and the left-hand row expects "0", so a negated zero is
        // written without a sign.
        QTest::newRow("centre, gutter 1.5, right")
            << facing << +PlaceCenter << right << "1.5" << 3 << "0";
        QTest::newRow("centre, gutter 1.5, left")
            << facing << +PlaceCenter << left << "1.5" << 3 << "0";
        QTest::newRow("centre, all zero, left")
            << booklet << +PlaceCenter << left << "0" << 0 << "0";

        // Fit mode ignores the bleed. The right-hand page gets the gutter text back as typed, and
        // the left-hand page gets the parsed number negated.
        QTest::newRow("fit, right") << facing << +PlaceFit << right << "5" << 3 << "5";
        QTest::newRow("fit, left") << facing << +PlaceFit << left << "5" << 3 << "-5";
        // "5.0" survives verbatim on the right-hand page, but on the left-hand page it is parsed
        // and written again in shortest form, giving "-5".
        QTest::newRow("fit, typed text kept")
            << facing << +PlaceFit << right << "5.0" << 3 << "5.0";
        QTest::newRow("fit, typed text read") << facing << +PlaceFit << left << "5.0" << 3 << "-5";
        QTest::newRow("fit, booklet, typed text kept")
            << booklet << +PlaceFit << right << "5.0" << 3 << "5.0";
        QTest::newRow("fit, booklet, left") << booklet << +PlaceFit << left << "5.0" << 3 << "-5";
        // Unreadable text is kept as is on the right-hand page. On the left-hand page it reads as
        // 0, and the result is "0" rather than "-0".
        QTest::newRow("fit, not a number, right")
            << facing << +PlaceFit << right << "abc" << 3 << "abc";
        QTest::newRow("fit, not a number, left")
            << facing << +PlaceFit << left << "abc" << 3 << "0";
        QTest::newRow("pfit, right") << facing << +PlacePfit << right << "5" << 3 << "5";
        QTest::newRow("pfit, left") << booklet << +PlacePfit << left << "5" << 3 << "-5";
        // Pfit follows the same rules as Fit: empty text comes back empty on the right-hand side
        // and reads as 0 on the left.
        QTest::newRow("pfit, empty, right") << facing << +PlacePfit << right << "" << 3 << "";
        QTest::newRow("pfit, empty, left") << facing << +PlacePfit << left << "" << 3 << "0";

        // Free mode on the facing pass subtracts the bleed on right-hand pages only: 5 − 3 = 2,
        // while the left-hand page gets −5. The booklet pass swaps the sides, giving 5 and −(5 −
        // 3) = −2.
        QTest::newRow("free, facing, right") << facing << +PlaceFree << right << "5" << 3 << "2";
        QTest::newRow("free, facing, left") << facing << +PlaceFree << left << "5" << 3 << "-5";
        QTest::newRow("free, booklet, right") << booklet << +PlaceFree << right << "5" << 3 << "5";
        QTest::newRow("free, booklet, left") << booklet << +PlaceFree << left << "5" << 3 << "-2";
        // Free mode always writes the number again, even on the side that takes no bleed, so "5.0"
        // becomes "5".
        QTest::newRow("free, booklet, number rewritten")
            << booklet << +PlaceFree << right << "5.0" << 3 << "5";
        QTest::newRow("free, facing, no bleed, right")
            << facing << +PlaceFree << right << "5" << 0 << "5";
        QTest::newRow("free, facing, no bleed, left")
            << facing << +PlaceFree << left << "5" << 0 << "-5";
        QTest::newRow("free, booklet, no bleed, right")
            << booklet << +PlaceFree << right << "5" << 0 << "5";
        QTest::newRow("free, booklet, no bleed, left")
            << booklet << +PlaceFree << left << "5" << 0 << "-5";
        // The result is not clamped: 1 − 3 = −2.
        QTest::newRow("free, gutter below bleed")
            << facing << +PlaceFree << right << "1" << 3 << "-2";
    }
    void gutterShift()
    {
        QFETCH(PlacementPass, pass);
        QFETCH(int, mode);
        QFETCH(PageSide, side);
        QFETCH(QString, gutter);
        QFETCH(int, bleed);
        QFETCH(QString, expected);
        // gutterShift returns an optional. For the four known modes it must hold a value, checked
        // before it is dereferenced.
        const auto shift = placement::gutterShift(pass, mode, side, gutter, bleed);
        QVERIFY(shift.has_value());
        QCOMPARE(*shift, expected);
    }

    // Only modes 0 to 3 are known. 4 and −1 probe just past each end.
    void noShiftOutsideTheFourModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("4") << 4;
        QTest::newRow("-1") << -1;
    }
    // An unknown mode yields an empty optional on both passes and both page sides.
    void noShiftOutsideTheFourModes()
    {
        QFETCH(int, mode);
        for (const auto pass : {PlacementPass::FacingPage, PlacementPass::Booklet}) {
            QVERIFY(
                !placement::gutterShift(pass, mode, PageSide::RightHand, QStringLiteral("5"), 3));
            QVERIFY(
                !placement::gutterShift(pass, mode, PageSide::LeftHand, QStringLiteral("5"), 3));
        }
    }
};

// No widgets are involved, so a GUI-less Qt application is enough.
QTEST_GUILESS_MAIN(TestGutterShift)
#include "tst_guttershift.moc"
