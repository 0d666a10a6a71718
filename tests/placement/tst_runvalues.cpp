/*
 * Table-driven checks of three helpers of a placement run: the bleed read from its text field, the
 * offset text that adds that bleed, and the progress bar's value and its "done/total" label. Each
 * *_data slot builds rows that Qt Test feeds one at a time to the slot of the same name, which
 * fetches the columns by name and compares.
 */
#include "placement/BleedAndOffset.h"
#include "placement/Progress.h"

#include <QTest>

class TestRunValues : public QObject {
    Q_OBJECT

private slots:
    void integerBleed_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("whole") << true << "3" << 3;
        // 3.7 gives 3: the fraction is cut off, not rounded.
        QTest::newRow("fraction cut off") << true << "3.7" << 3;
        QTest::newRow("disabled") << false << "3" << 0;
        // Text that does not read as a number gives 0, the same as a disabled bleed.
        QTest::newRow("not a number") << true << "abc" << 0;
        // 1e20 lies beyond int, so the result stops at the largest int, 2147483647, instead of
        // wrapping.
        QTest::newRow("huge clamped") << true << "1e20" << 2147483647;
    }
    void integerBleed()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(placement::integerBleed(enabled, text), expected);
    }

    void placementOffset_data()
    {
        QTest::addColumn<QString>("offset");
        QTest::addColumn<int>("bleed");
        QTest::addColumn<QString>("expected");
        // The result is text: a whole sum carries no decimal point, so 5 + 3 reads "8", while 2.5
        // + 3 keeps its fraction as "5.5".
        QTest::newRow("offset 5, bleed 3") << "5" << 3 << "8";
        QTest::newRow("offset 5, bleed off") << "5" << 0 << "5";
        QTest::newRow("offset 2.5, bleed 3") << "2.5" << 3 << "5.5";
        QTest::newRow("offset 2.5, bleed off") << "2.5" << 0 << "2.5";
        // Offset text that is not a number counts as 0, which leaves only the bleed.
        QTest::newRow("not a number, bleed 3") << "abc" << 3 << "3";
        QTest::newRow("negative offset") << "-4" << 3 << "-1";
    }
    void placementOffset()
    {
        QFETCH(QString, offset);
        QFETCH(int, bleed);
        QFETCH(QString, expected);
        QCOMPARE(placement::placementOffset(offset, bleed), expected);
    }

    void progress_data()
    {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("1 of 3") << 1 << 3 << 33 << "1/3";
        QTest::newRow("3 of 12") << 3 << 12 << 25 << "3/12";
        // Pins 99 rather than 100 for the last of 97 rows, the order of operations the row's name
        // gives; the rows for 8 of 8 and 1 of 1 still expect 100.
        QTest::newRow("last of 97, division first") << 97 << 97 << 99 << "97/97";
        QTest::newRow("last of 8") << 8 << 8 << 100 << "8/8";
        QTest::newRow("only row") << 1 << 1 << 100 << "1/1";
        // A total of 0 must give 0, with the label still reading "0/0".
        QTest::newRow("no total") << 0 << 0 << 0 << "0/0";
    }
    void progress()
    {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(placement::progressValue(done, total), value);
        QCOMPARE(placement::progressText(done, total), text);
    }
};

QTEST_GUILESS_MAIN(TestRunValues)
#include "tst_runvalues.moc"
