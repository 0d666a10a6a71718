/*
 * Tests PageListGuard, which runs work at once when idle and, while busy, queues or refuses new
 * work according to WhenBusy. An optional callback hears each change of the busy state. The tests
 * therefore check both the order in which work runs and how many busy periods are reported,
 * including one ended by an exception.
 */
#include "pagelist/PageListGuard.h"

#include <QStringList>
#include <QTest>

#include <stdexcept>
#include <vector>

using PDFAnalyze::PageListGuard;

class TestPageListGuard : public QObject {
    Q_OBJECT

private slots:
    void runsAtOnceWhenIdle()
    {
        PageListGuard guard;
        QStringList done;
        QVERIFY(guard.run([&] { done << "a"; }, PageListGuard::WhenBusy::Refuse));
        QCOMPARE(done, QStringList{"a"});
        QVERIFY(!guard.busy());
    }

    // What arrives while work runs (here: from inside it, as from a turn of the event loop)
    // waits for it and runs afterwards in the order of arrival; a refused click never runs.
    // The busy time spans the queued work too.
    void queuesOrRefusesWhileBusy()
    {
        std::vector<bool> heard;
        // The callback records, in order, each busy state it is told about.
        PageListGuard guard([&heard](bool busy) { heard.push_back(busy); });
        QStringList done;
        QVERIFY(guard.run(
            [&] {
                done << "first begins";
                QVERIFY(guard.busy());
                QVERIFY(guard.run([&] { done << "queued 1"; }, PageListGuard::WhenBusy::Queue));
                QVERIFY(!guard.run([&] { done << "refused"; }, PageListGuard::WhenBusy::Refuse));
                QVERIFY(guard.run(
                    [&] {
                        done << "queued 2";
                        QVERIFY(
                            guard.run([&] { done << "queued 3"; }, PageListGuard::WhenBusy::Queue));
                    },
                    PageListGuard::WhenBusy::Queue));
                // Two items are waiting: the refused work was never added, and queued 3 arrives
                // only while queued 2 runs.
                QCOMPARE(guard.queued(), std::size_t(2));
                done << "first ends";
            },
            PageListGuard::WhenBusy::Queue));
        QCOMPARE(done,
                 QStringList({"first begins", "first ends", "queued 1", "queued 2", "queued 3"}));
        QVERIFY(!guard.busy());
        QCOMPARE(guard.queued(), std::size_t(0));
        // One true and one false: a single busy period covers all the queued work, with no drop to
        // idle between items.
        QCOMPARE(heard, std::vector<bool>({true, false}));
    }

    void anExceptionLeavesTheListFree()
    {
        std::vector<bool> heard;
        PageListGuard guard([&heard](bool busy) { heard.push_back(busy); });
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            guard.run([] { throw std::runtime_error("x"); }, PageListGuard::WhenBusy::Queue));
        QVERIFY(!guard.busy());
        bool ran = false;
        QVERIFY(guard.run([&] { ran = true; }, PageListGuard::WhenBusy::Refuse));
        QVERIFY(ran);
        // The throwing run still reports false on exit, and the second run then opens and closes
        // its own busy period.
        QCOMPARE(heard, std::vector<bool>({true, false, true, false}));
    }
};

QTEST_GUILESS_MAIN(TestPageListGuard)
#include "tst_pagelistguard.moc"
