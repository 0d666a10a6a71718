// Calls made while another call waits (from whileWaiting, as the program's event loop makes
// them): every busy worker stays within its limits whichever call waits, all of them together
// within the total limit, a call beyond MaximumWorkers waits for a worker, and a worker started
// for such a call ends with it. The workers are the scripted stand-in, told by each request's
// path what to do (see ScriptedPdfWorker.cpp).
#include "pdfworker/PdfWorker.h"
#include "tests/platform/WorkerProbes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace std::chrono_literals;
using pdfworker::PdfWorker;
using workerprobes::residentBytes;

namespace {

constexpr qint64 MiB = 1024 * 1024;

QString scriptedWorker()
{
    return QStringLiteral(PQ_SCRIPTED_WORKER_PATH);
}

bool isLive(const PdfWorker &worker, qint64 pid)
{
    const std::vector<qint64> live = worker.processIds();
    return std::find(live.begin(), live.end(), pid) != live.end();
}

// Whether the process runs, as the system sees it: a killed worker stays a zombie until reaped.
bool runs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The state follows the command, which may itself hold parentheses.
    const qsizetype state = line.lastIndexOf(')') + 2;
    return state >= 2 && state < line.size() && line[state] != 'Z' && line[state] != 'X';
}

} // namespace

class TestPdfWorkerNesting : public QObject {
    Q_OBJECT

private slots:
    // The outer worker is killed at its limit while calls made from its wait go on, not when
    // they are over.
    void outerWorkerIsHeldToItsLimitsWhileNestedCallsWait_data()
    {
        QTest::addColumn<QString>("outer");
        QTest::addColumn<int>("timeLimitMs");
        QTest::addColumn<qint64>("callLimit");
        QTest::newRow("grows past the call limit")
            << QStringLiteral("sleep 200;grow 1024") << 2000 << 64 * MiB;
        QTest::newRow("never answers")
            << QStringLiteral("hang") << 1000 << PdfWorker::DefaultCallMemoryLimit;
    }
    void outerWorkerIsHeldToItsLimitsWhileNestedCallsWait()
    {
        QFETCH(QString, outer);
        QFETCH(int, timeLimitMs);
        QFETCH(qint64, callLimit);
        PdfWorker worker(scriptedWorker());
        worker.setTimeLimit(std::chrono::milliseconds(timeLimitMs));
        worker.setMemoryLimits(callLimit, PdfWorker::DefaultHeldMemoryLimit,
                               PdfWorker::DefaultTotalMemoryLimit);
        QElapsedTimer clock;
        qint64 outerPid = 0;
        qint64 outerPeak = 0;
        qint64 outerGoneMs = -1;
        qint64 nestedEndMs = -1;
        bool nesting = false;
        int nestedAnswers = 0;
        worker.setWhileWaiting([&] {
            if (outerPid == 0)
                outerPid = worker.processId();
            if (isLive(worker, outerPid))
                outerPeak = std::max(outerPeak, residentBytes(outerPid));
            else if (outerGoneMs < 0)
                outerGoneMs = clock.elapsed();
            if (std::exchange(nesting, true))
                return;
            // Each within the time limit, together longer.
            const QString nested = QStringLiteral("sleep %1").arg(timeLimitMs / 2);
            for (int call = 0; call < 3; ++call)
                nestedAnswers += worker.open(nested).has_value();
            nestedEndMs = clock.elapsed();
        });
        clock.start();
        QVERIFY(!worker.open(outer));
        QCOMPARE(nestedAnswers, 3);
        QVERIFY2(outerGoneMs >= 0 && outerGoneMs < nestedEndMs,
                 qPrintable(QStringLiteral("gone at %1 ms, nested calls over at %2 ms")
                                .arg(outerGoneMs)
                                .arg(nestedEndMs)));
        QVERIFY2(outerGoneMs <= timeLimitMs + 500, qPrintable(QString::number(outerGoneMs)));
        QVERIFY2(outerPeak <= callLimit + 96 * MiB, qPrintable(QString::number(outerPeak / MiB)));
    }

    // A nested call that goes on long after the outer call's time limit: the outer worker is
    // killed at that limit, as the nested call's wait sees, not when the nested call is over.
    void outerWorkerIsKilledAtItsDeadlineWhileANestedCallWaits()
    {
        constexpr qint64 outerLimitMs = 1000;
        constexpr qint64 nestedMs = outerLimitMs + 1500;
        // How late the kill may be seen on a loaded machine; the nested call outlasts it by far.
        constexpr qint64 lateMs = 150;
        PdfWorker worker(scriptedWorker());
        // Started beforehand, so that the outer call is asked of it at once: its deadline is then
        // outerLimitMs from the clock's start, not from a start of unknown length.
        QVERIFY(worker.open(QStringLiteral("sleep 0")));
        const qint64 outerPid = worker.processId();
        QVERIFY(runs(outerPid));
        worker.setTimeLimit(std::chrono::milliseconds(outerLimitMs));
        QElapsedTimer clock;
        bool nesting = false;
        bool inNested = false;
        qint64 outerDeadMs = -1;
        bool outerDroppedWhenDead = false;
        qint64 nestedEndMs = -1;
        bool nestedAnswered = false;
        worker.setWhileWaiting([&] {
            if (inNested) {
                if (outerDeadMs < 0 && !runs(outerPid)) {
                    outerDeadMs = clock.elapsed();
                    outerDroppedWhenDead = !isLive(worker, outerPid);
                }
                return;
            }
            if (std::exchange(nesting, true))
                return;
            // A call is given the limit set when it is asked: the nested one may outlast the
            // outer one's.
            worker.setTimeLimit(std::chrono::milliseconds(nestedMs + 5000));
            inNested = true;
            nestedAnswered = worker.open(QStringLiteral("sleep %1").arg(nestedMs)).has_value();
            inNested = false;
            nestedEndMs = clock.elapsed();
        });
        clock.start();
        QVERIFY(!worker.open(QStringLiteral("hang")));
        QVERIFY(nesting);
        QVERIFY(nestedAnswered);
        const QString times = QStringLiteral("outer worker seen dead at %1 ms, nested call over at "
                                             "%2 ms, outer limit %3 ms")
                                  .arg(outerDeadMs)
                                  .arg(nestedEndMs)
                                  .arg(outerLimitMs);
        QVERIFY2(outerDeadMs >= 0 && outerDeadMs < nestedEndMs, qPrintable(times));
        QVERIFY2(outerDeadMs >= outerLimitMs, qPrintable(times));
        QVERIFY2(outerDeadMs <= outerLimitMs + lateMs, qPrintable(times));
        QVERIFY(outerDroppedWhenDead);
        QVERIFY(!runs(outerPid));
    }

    // Two workers that hold more than the total limit together: one of them is ended, an idle
    // one before any busy one, else the larger. The nested call is made once the outer worker
    // holds its memory, so that the two never grow at once.
    void workersTogetherStayUnderTheTotalLimit_data()
    {
        QTest::addColumn<int>("outerMiB");
        QTest::addColumn<QString>("outerAfter");
        QTest::addColumn<QString>("nested");
        QTest::addColumn<bool>("outerAnswers");
        QTest::addColumn<bool>("outerWorkerLives");
        QTest::newRow("over: the larger ends")
            << 120 << QStringLiteral("sleep 4000") << QStringLiteral("hold 80;sleep 500") << false
            << false;
        QTest::newRow("under: both answer") << 60 << QStringLiteral("sleep 1500")
                                            << QStringLiteral("hold 40;sleep 500") << true << true;
        // The outer worker answers, read by the nested call's wait, long before the nested
        // worker takes its memory; it is the smaller, yet it goes.
        QTest::newRow("over: the idle one ends first")
            << 60 << QStringLiteral("sleep 300") << QStringLiteral("sleep 1500;hold 100;sleep 200")
            << true << false;
    }
    void workersTogetherStayUnderTheTotalLimit()
    {
        QFETCH(int, outerMiB);
        QFETCH(QString, outerAfter);
        QFETCH(QString, nested);
        QFETCH(bool, outerAnswers);
        QFETCH(bool, outerWorkerLives);
        PdfWorker worker(scriptedWorker());
        worker.setTimeLimit(20s);
        worker.setMemoryLimits(PdfWorker::DefaultCallMemoryLimit, PdfWorker::DefaultHeldMemoryLimit,
                               160 * MiB);
        qint64 outerPid = 0;
        bool nesting = false;
        bool nestedAnswered = false;
        bool outerLived = false;
        worker.setWhileWaiting([&] {
            if (outerPid == 0)
                outerPid = worker.processId();
            if (nesting || residentBytes(outerPid) < outerMiB * MiB)
                return;
            nesting = true;
            nestedAnswered = worker.open(nested).has_value();
            outerLived = isLive(worker, outerPid);
        });
        const QString outer = QStringLiteral("hold %1;%2").arg(outerMiB).arg(outerAfter);
        QCOMPARE(worker.open(outer).has_value(), outerAnswers);
        QVERIFY(nesting);
        QVERIFY(nestedAnswered);
        QCOMPARE(outerLived, outerWorkerLives);
    }

    // Four calls, each made from the wait of the one before, keep every worker busy: the fifth
    // waits until one of them answers or is killed at its time limit, and is answered.
    void callBeyondTheWorkerLimitWaitsForAWorker_data()
    {
        QTest::addColumn<QString>("busy");
        QTest::addColumn<int>("timeLimitMs");
        QTest::addColumn<bool>("busyAnswer");
        QTest::newRow("the busy ones answer") << QStringLiteral("sleep 400") << 5000 << true;
        QTest::newRow("the busy ones hang") << QStringLiteral("hang") << 800 << false;
    }
    void callBeyondTheWorkerLimitWaitsForAWorker()
    {
        QFETCH(QString, busy);
        QFETCH(int, timeLimitMs);
        QFETCH(bool, busyAnswer);
        PdfWorker worker(scriptedWorker());
        worker.setTimeLimit(std::chrono::milliseconds(timeLimitMs));
        constexpr int calls = PdfWorker::MaximumWorkers + 1;
        std::vector<int> answered(calls, -1);
        int depth = 0;
        size_t mostWorkers = 0;
        worker.setWhileWaiting([&] {
            mostWorkers = std::max(mostWorkers, worker.processIds().size());
            const int next = depth + 1;
            if (next >= calls || answered[size_t(next)] >= 0)
                return;
            answered[size_t(next)] = 0;
            depth = next;
            answered[size_t(next)] =
                worker.open(next + 1 < calls ? busy : QStringLiteral("sleep 10")).has_value();
            depth = next - 1;
        });
        answered[0] = worker.open(busy).has_value();
        for (int call = 0; call + 1 < calls; ++call)
            QCOMPARE(answered[size_t(call)], int(busyAnswer));
        QCOMPARE(answered[calls - 1], 1);
        QCOMPARE(mostWorkers, size_t(PdfWorker::MaximumWorkers));
    }

    // A worker started for a call made while another was busy ends with that call; between
    // calls only one worker is left, so the held limit bounds them all.
    void workerStartedForANestedCallEndsWithIt()
    {
        PdfWorker worker(scriptedWorker());
        qint64 outerPid = 0;
        qint64 nestedPid = 0;
        bool nesting = false;
        bool nestedAnswered = false;
        std::vector<qint64> afterNested;
        worker.setWhileWaiting([&] {
            if (nesting) {
                if (nestedPid == 0)
                    nestedPid = worker.processIds().back();
                return;
            }
            nesting = true;
            outerPid = worker.processId();
            nestedAnswered = worker.open(QStringLiteral("sleep 200")).has_value();
            afterNested = worker.processIds();
        });
        QVERIFY(worker.open(QStringLiteral("sleep 600")));
        QVERIFY(nestedAnswered);
        QVERIFY(nestedPid != 0 && nestedPid != outerPid);
        QCOMPARE(afterNested, std::vector<qint64>{outerPid});
        QCOMPARE(worker.processIds(), std::vector<qint64>{outerPid});
    }
};

QTEST_GUILESS_MAIN(TestPdfWorkerNesting)
#include "tst_pdfworkernesting.moc"
