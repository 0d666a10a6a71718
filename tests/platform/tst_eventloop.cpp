#include "platform/EventLoop.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <optional>

// Work that must not start inside another change waits until no handler turns the event loop.
class TestEventLoop : public QObject {
    Q_OBJECT

private slots:
    void runsAtOnceOutsideHandlers()
    {
        QStringList done;
        platform::runOutsideHandlers([&done] { done << QStringLiteral("a"); });
        QCOMPARE(done, QStringList{QStringLiteral("a")});
    }

    void waitsForEveryHandlerTurn()
    {
        QStringList done;
        {
            std::optional<platform::HandlerTurns> outer;
            outer.emplace();
            {
                const platform::HandlerTurns inner;
                platform::runOutsideHandlers([&done] { done << QStringLiteral("a"); });
                platform::runOutsideHandlers([&done] { done << QStringLiteral("b"); });
                QTest::qWait(50);
                QVERIFY(done.isEmpty());
            }
            // The inner turn has ended, the outer one has not.
            QTest::qWait(50);
            QVERIFY(done.isEmpty());
            QVERIFY(platform::turningInsideHandler());
            outer.reset();
        }
        QVERIFY(!platform::turningInsideHandler());
        QTRY_COMPARE(done, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    }

    void laterWorkQueuesBehindWaitingWork()
    {
        // Work handed in once the handler has returned, while earlier work still waits for
        // the event loop, runs after it.
        QStringList done;
        {
            const platform::HandlerTurns turning;
            platform::runOutsideHandlers([&done] { done << QStringLiteral("first"); });
        }
        platform::runOutsideHandlers([&done] { done << QStringLiteral("second"); });
        QVERIFY(done.isEmpty());
        QTRY_COMPARE(done, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    }

    void queuedWorkNeverRunsAtOnce()
    {
        // A launch's documents are queued before the launch is answered: the queue must not
        // open them there and then.
        QStringList done;
        platform::queueOutsideHandlers([&done] { done << QStringLiteral("queued"); });
        QVERIFY(done.isEmpty());
        platform::runOutsideHandlers([&done] { done << QStringLiteral("later"); });
        QVERIFY(done.isEmpty());
        QTRY_COMPARE(done, (QStringList{QStringLiteral("queued"), QStringLiteral("later")}));
    }

    void yieldCountsAsHandlerTurn()
    {
        // Past the yield's minimum interval, so that the yield below turns the loop.
        QTest::qWait(10);
        // A timer that fires inside the yield's turn sees a handler turning the event loop.
        std::optional<bool> insideSeen;
        QTimer::singleShot(0, this,
                           [&insideSeen] { insideSeen = platform::turningInsideHandler(); });
        platform::yieldToEventLoop();
        QVERIFY(insideSeen.has_value());
        QVERIFY(*insideSeen);
        QVERIFY(!platform::turningInsideHandler());
    }
};

QTEST_GUILESS_MAIN(TestEventLoop)
#include "tst_eventloop.moc"
