/*
 * Checks booklet ordering. bookletOrder arranges list rows for kind 1 (saddle) or kind 2 (perfect)
 * in groups of four per sheet, and kind 3 gives the perfect order. bookletSheetCount counts whole
 * sheets, and pageSide gives the hand a booklet page falls on for a binding. bookletCopy reads
 * each row's cells in that order into entries. Order values number rows from 1 while cells are
 * read by index from 0, and a value of 0 or below names no row.
 */
#include "placement/BookletCopy.h"
#include "placement/BookletOrder.h"
#include "placement/PageSide.h"

#include <QTest>

#include <algorithm>
#include <numeric>

using Order = QList<std::int32_t>;

class TestBookletOrder : public QObject {
    Q_OBJECT

private slots:
    void order_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rows");
        QTest::addColumn<Order>("expected");

        // With four rows both kinds give the same sheet: the last row, then the first, second and
        // third.
        QTest::newRow("saddle 4") << 1 << 4 << Order{4, 1, 2, 3};
        QTest::newRow("perfect 4") << 2 << 4 << Order{4, 1, 2, 3};
        // Saddle order works from both ends: sheet k takes n-2k, 2k+1, 2k+2, n-2k-1, so 8 rows
        // give 8,1,2,7 and then 6,3,4,5.
        QTest::newRow("saddle 8") << 1 << 8 << Order{8, 1, 2, 7, 6, 3, 4, 5};
        // Perfect binding repeats the four-row pattern on each group: rows 5 to 8 give 8,5,6,7.
        QTest::newRow("perfect 8") << 2 << 8 << Order{4, 1, 2, 3, 8, 5, 6, 7};
        QTest::newRow("saddle 12") << 1 << 12 << Order{12, 1, 2, 11, 10, 3, 4, 9, 8, 5, 6, 7};
        QTest::newRow("perfect 12") << 2 << 12 << Order{4, 1, 2, 3, 8, 5, 6, 7, 12, 9, 10, 11};
        QTest::newRow("saddle 16")
            << 1 << 16 << Order{16, 1, 2, 15, 14, 3, 4, 13, 12, 5, 6, 11, 10, 7, 8, 9};
        QTest::newRow("perfect 16")
            << 2 << 16 << Order{4, 1, 2, 3, 8, 5, 6, 7, 12, 9, 10, 11, 16, 13, 14, 15};
        QTest::newRow("other index is perfect binding") << 3 << 8 << Order{4, 1, 2, 3, 8, 5, 6, 7};

        // Counts the start of a job refuses: whole sheets are filled, the rest names no row.
        QTest::newRow("saddle 6") << 1 << 6 << Order{6, 1, 2, 5, 0, 0};
        // Seven rows fill one group of four; the three left over become 0, and the length stays 7.
        QTest::newRow("perfect 7") << 2 << 7 << Order{4, 1, 2, 3, 0, 0, 0};
        // Three rows fill no sheet, so every entry is 0 but there are still three of them.
        QTest::newRow("saddle 3") << 1 << 3 << Order{0, 0, 0};
        QTest::newRow("empty") << 1 << 0 << Order{};
        // A negative count gives an empty order, like zero.
        QTest::newRow("negative") << 2 << -4 << Order{};
    }
    void order()
    {
        QFETCH(int, kind);
        QFETCH(int, rows);
        QFETCH(Order, expected);
        QCOMPARE(placement::bookletOrder(kind, rows), expected);
    }

    void everyRowOnce_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("saddle") << 1;
        QTest::newRow("perfect") << 2;
    }
    void everyRowOnce()
    {
        QFETCH(int, kind);
        // For every multiple of four up to 400, the sorted order must be exactly 1 to n, so no row
        // is missed or repeated.
        for (std::int32_t n = 4; n <= 400; n += 4) {
            Order order = placement::bookletOrder(kind, n);
            std::sort(order.begin(), order.end());
            Order expected(n);
            std::iota(expected.begin(), expected.end(), 1);
            QCOMPARE(order, expected);
        }
    }

    void sheetCount_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("expected");
        QTest::newRow("4") << 4 << 1;
        QTest::newRow("8") << 8 << 2;
        QTest::newRow("12") << 12 << 3;
        QTest::newRow("16") << 16 << 4;
        // 7 / 4 truncates to one whole sheet.
        QTest::newRow("7 truncates") << 7 << 1;
        QTest::newRow("0") << 0 << 0;
    }
    void sheetCount()
    {
        QFETCH(int, rows);
        QFETCH(int, expected);
        QCOMPARE(placement::bookletSheetCount(rows), expected);
    }

    void yieldsOncePerSheet()
    {
        int yields = 0;
        // The callback runs once per sheet: 12 rows make 3 sheets.
        const auto order = placement::bookletOrder(1, 12, [&yields] { ++yields; });
        QCOMPARE(order.size(), 12);
        QCOMPARE(yields, 3);
    }

    // The binding does not change the order, only the sides of the booklet document's pages.
    void bindingChangesOnlySides_data()
    {
        QTest::addColumn<int>("binding");
        QTest::addColumn<bool>("row8OnRightHand");
        QTest::newRow("left binding") << 0 << false;
        QTest::newRow("right binding") << 1 << true;
    }
    void bindingChangesOnlySides()
    {
        QFETCH(int, binding);
        QFETCH(bool, row8OnRightHand);
        using placement::PageSide;
        using placement::PlacementPass;
        const Order order = placement::bookletOrder(1, 8);
        // Saddle 8 puts row 8 on booklet page 1 and row 1 on page 2, so the sides of those pages
        // decide where those rows land.
        QCOMPARE(order.at(0), 8);
        QCOMPARE(order.at(1), 1);
        const PageSide first = placement::pageSide(PlacementPass::Booklet, 1, binding);
        const PageSide second = placement::pageSide(PlacementPass::Booklet, 2, binding);
        // Binding 1 puts page 1 on the right hand and page 2 on the left; binding 0 does the
        // reverse.
        QCOMPARE(first == PageSide::RightHand, row8OnRightHand);
        QCOMPARE(second == PageSide::RightHand, !row8OnRightHand);
    }

    void copyFollowsOrder()
    {
        const std::int32_t rows = 8;
        QList<std::pair<std::int32_t, int>> reads;
        // The fake list answers with texts built from index + 1, the row number, and logs every
        // read.
        const placement::PageListCell cellOf = [&reads](std::int32_t index, int cell) {
            reads.append({index, cell});
            const QString row = QString::number(index + 1);
            switch (cell) {
            case 0:
                return QStringLiteral("000") + row;
            case 1:
                return QStringLiteral("file") + row + QStringLiteral(".pdf");
            case 2:
                return QStringLiteral("/jobs/file") + row + QStringLiteral(".pdf");
            default:
                return row;
            }
        };
        int steps = 0;
        const Order order = placement::bookletOrder(1, rows);
        // The step callback is expected five times per row, though only four cells of each row are
        // read.
        const auto copy = placement::bookletCopy(order, rows, cellOf, [&steps] { ++steps; });

        QCOMPARE(copy.size(), rows);
        for (qsizetype k = 0; k < copy.size(); ++k) {
            const QString row = QString::number(order.at(k));
            QCOMPARE(copy.at(k).EntryNumber, QStringLiteral("000") + row);
            QCOMPARE(copy.at(k).FileName, QStringLiteral("file") + row + QStringLiteral(".pdf"));
            QCOMPARE(copy.at(k).FilePath,
                     QStringLiteral("/jobs/file") + row + QStringLiteral(".pdf"));
            QCOMPARE(copy.at(k).PageInFile, row);
        }
        // Four cells of each row, the fifth (the file's page count) never.
        QCOMPARE(reads.size(), 4 * rows);
        QVERIFY(std::all_of(reads.cbegin(), reads.cend(),
                            [](const auto &read) { return read.second >= 0 && read.second <= 3; }));
        // The first read is row 8 (index 7), cell 0: the cells are read row by row in booklet
        // order.
        QCOMPARE(reads.first(), std::make_pair(std::int32_t(7), 0));
        QCOMPARE(steps, 5 * rows);
    }

    void copyOfMissingRowIsEmpty()
    {
        int reads = 0;
        const placement::PageListCell cellOf = [&reads](std::int32_t index, int) {
            ++reads;
            return QString::number(index);
        };
        // With a count of 2, row 3, row 0 and row -1 name no row; row 2 is read at index 1, so its
        // file name is "1".
        const auto copy = placement::bookletCopy(Order{2, 0, 3, -1}, 2, cellOf);
        QCOMPARE(copy.size(), 4);
        QCOMPARE(copy.at(0).FileName, QStringLiteral("1"));
        for (const qsizetype k : {1, 2, 3}) {
            QVERIFY(copy.at(k).EntryNumber.isEmpty());
            QVERIFY(copy.at(k).FileName.isEmpty());
            QVERIFY(copy.at(k).FilePath.isEmpty());
            QVERIFY(copy.at(k).PageInFile.isEmpty());
        }
        // Only the one valid row is read, four cells of it; the empty entries read nothing.
        QCOMPARE(reads, 4);
    }
};

QTEST_GUILESS_MAIN(TestBookletOrder)
#include "tst_bookletorder.moc"
