/*
 * Checks two placement functions through Qt's data-driven tests: pageSide, which gives the left-
 * or right-hand side of a page from the placement pass, its page number and the binding index, and
 * choosePlacementPass, which picks the pass from the facing-pages flag and the booklet index. Each
 * _data slot fills a table by column name, and QTest then runs the matching slot once per row,
 * which fetches those same names and compares one call with the expected value.
 */
#include "placement/PageSide.h"
#include "placement/PlacementPass.h"

#include <QTest>

using placement::PageSide;
using placement::PlacementPass;

class TestPageSide : public QObject {
    Q_OBJECT

private slots:
    void pageSide_data()
    {
        QTest::addColumn<PlacementPass>("pass");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("binding");
        QTest::addColumn<PageSide>("expected");

        const auto facing = PlacementPass::FacingPage;
        const auto booklet = PlacementPass::Booklet;
        const auto right = PageSide::RightHand;
        const auto left = PageSide::LeftHand;

        // With facing pages and binding 0, odd pages go right and even pages left, so page 7 is
        // right.
        QTest::newRow("facing, left binding, page 1") << facing << 1 << 0 << right;
        QTest::newRow("facing, left binding, page 2") << facing << 2 << 0 << left;
        QTest::newRow("facing, left binding, page 7") << facing << 7 << 0 << right;
        // A nonzero binding mirrors that: page 1 goes left and page 4 right.
        QTest::newRow("facing, right binding, page 1") << facing << 1 << 1 << left;
        QTest::newRow("facing, right binding, page 2") << facing << 2 << 1 << right;
        QTest::newRow("facing, right binding, page 4") << facing << 4 << 1 << right;
        QTest::newRow("facing, right binding, last of 5") << facing << 5 << 1 << left;
        QTest::newRow("facing, right binding, last of 6") << facing << 6 << 1 << right;
        // Binding index 2 here and 5 below are expected to behave exactly like 1.
        QTest::newRow("facing, other index binds right") << facing << 1 << 2 << left;
        // The booklet pass flips the facing result for the same page and binding: page 1 with
        // binding 0 is right when facing but left here.
        QTest::newRow("booklet, left binding, page 1") << booklet << 1 << 0 << left;
        QTest::newRow("booklet, left binding, page 2") << booklet << 2 << 0 << right;
        QTest::newRow("booklet, left binding, last of 8") << booklet << 8 << 0 << right;
        QTest::newRow("booklet, right binding, page 1") << booklet << 1 << 1 << right;
        QTest::newRow("booklet, right binding, page 2") << booklet << 2 << 1 << left;
        QTest::newRow("booklet, right binding, last of 16") << booklet << 16 << 1 << left;
        QTest::newRow("booklet, other index binds right") << booklet << 3 << 5 << right;
    }
    void pageSide()
    {
        QFETCH(PlacementPass, pass);
        QFETCH(int, page);
        QFETCH(int, binding);
        QFETCH(PageSide, expected);
        QCOMPARE(placement::pageSide(pass, page, binding), expected);
    }

    void choosePass_data()
    {
        QTest::addColumn<bool>("facingPages");
        QTest::addColumn<int>("bookletIndex");
        QTest::addColumn<PlacementPass>("expected");
        // With facingPages false the pass is SinglePage whatever the booklet index; with it true,
        // indices 1 and 2 give Booklet while 0 and -1 give FacingPage.
        QTest::newRow("single page or spread") << false << 0 << PlacementPass::SinglePage;
        QTest::newRow("booklet kind left from facing pages")
            << false << 1 << PlacementPass::SinglePage;
        QTest::newRow("facing pages, no booklet") << true << 0 << PlacementPass::FacingPage;
        QTest::newRow("facing pages, nothing chosen") << true << -1 << PlacementPass::FacingPage;
        QTest::newRow("saddle stitch") << true << 1 << PlacementPass::Booklet;
        QTest::newRow("perfect binding") << true << 2 << PlacementPass::Booklet;
    }
    void choosePass()
    {
        QFETCH(bool, facingPages);
        QFETCH(int, bookletIndex);
        QFETCH(PlacementPass, expected);
        QCOMPARE(placement::choosePlacementPass(facingPages, bookletIndex), expected);
    }
};

// The guiless main builds only a QCoreApplication, which is enough because neither function
// touches widgets.
QTEST_GUILESS_MAIN(TestPageSide)
#include "tst_pageside.moc"
