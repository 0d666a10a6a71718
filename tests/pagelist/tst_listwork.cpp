/*
 * Tests ListWork, which runs work at once when idle and, while busy, either queues or refuses new
 * work according to WhenBusy. Work queued from inside running work runs after it, in order of
 * arrival. An exception thrown by work leaves the list idle again.
 */
#include "pagelist/ListWork.h"

#include <QStringList>
#include <QTest>

#include <stdexcept>

using PDFAnalyze::ListWork;

class TestListWork : public QObject {
    Q_OBJECT

private slots:
    void runsAtOnceWhenIdle()
    {
        ListWork work;
        QStringList done;
        // Refuse only turns work away while busy; when idle the work runs straight away and run
        // returns true.
        QVERIFY(work.run([&] { done << "a"; }, ListWork::WhenBusy::Refuse));
        QCOMPARE(done, QStringList{"a"});
        QVERIFY(!work.busy());
    }

    // What arrives while work runs (here: from inside it, as from an event-loop hand-over)
    // waits for it and runs afterwards in the order of arrival; a refused click never runs.
    void queuesOrRefusesWhileBusy()
    {
        ListWork work;
        QStringList done;
        QVERIFY(work.run(
            [&] {
                done << "first begins";
                QVERIFY(work.busy());
                QVERIFY(work.run([&] { done << "queued 1"; }, ListWork::WhenBusy::Queue));
                QVERIFY(!work.run([&] { done << "refused"; }, ListWork::WhenBusy::Refuse));
                QVERIFY(work.run(
                    [&] {
                        done << "queued 2";
                        QVERIFY(work.run([&] { done << "queued 3"; }, ListWork::WhenBusy::Queue));
                    },
                    ListWork::WhenBusy::Queue));
                // Two items are waiting: the refused work was never added, and queued 3 is only
                // added once queued 2 runs.
                QCOMPARE(work.queued(), std::size_t(2));
                done << "first ends";
            },
            ListWork::WhenBusy::Queue));
        QCOMPARE(done,
                 QStringList({"first begins", "first ends", "queued 1", "queued 2", "queued 3"}));
        QVERIFY(!work.busy());
        QCOMPARE(work.queued(), std::size_t(0));
    }

    void anExceptionLeavesTheListFree()
    {
        ListWork work;
        // The exception escapes run, yet busy is cleared, so the next Refuse call still runs its
        // work.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, work.run([] { throw std::runtime_error("x"); },
                                                              ListWork::WhenBusy::Queue));
        QVERIFY(!work.busy());
        bool ran = false;
        QVERIFY(work.run([&] { ran = true; }, ListWork::WhenBusy::Refuse));
        QVERIFY(ran);
    }
};

QTEST_GUILESS_MAIN(TestListWork)
#include "tst_listwork.moc"
