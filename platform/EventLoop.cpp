#include "platform/EventLoop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <deque>

#include <time.h>

namespace platform {

namespace {

constexpr long long minimumIntervalNs = 4'000'000;
// Work that waits for the handlers to return looks again this often: a wait inside a handler
// lasts milliseconds to seconds.
constexpr int outsideHandlersCheckMs = 10;

// The coarse clock costs a few nanoseconds where the precise one costs tens: loops that yield
// once per row ask it ten million times when a long list is renumbered again and again. Its
// resolution of a few milliseconds is all this needs.
long long coarseNowNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

int &handlerTurnDepth()
{
    static int depth = 0;
    return depth;
}

struct WaitingWork {
    std::deque<std::function<void()>> queue;
    QPointer<QTimer> check;
    bool running = false;
};

WaitingWork &waitingWork()
{
    static WaitingWork waiting;
    return waiting;
}

void runWaitingWork()
{
    WaitingWork &waiting = waitingWork();
    if (waiting.running)
        return;
    waiting.running = true;
    while (!waiting.queue.empty() && !turningInsideHandler()) {
        // Input that the turns held back came while this work waited: it is taken first, here,
        // where no change is under way (the next piece has not begun), so anything that arrives
        // acts as from the main loop. A close request typed during a change thus still meets
        // the documents that a launch handed over during it waiting to be listed.
        wakeEventLoop();
        QCoreApplication::processEvents();
        if (waiting.queue.empty() || turningInsideHandler())
            break;
        // Each piece may itself turn the event loop; what arrives meanwhile joins the queue.
        const std::function<void()> work = std::move(waiting.queue.front());
        waiting.queue.pop_front();
        work();
    }
    waiting.running = false;
    if (!waiting.queue.empty())
        waiting.check->start();
}

} // namespace

HandlerTurns::HandlerTurns()
{
    ++handlerTurnDepth();
}

HandlerTurns::~HandlerTurns()
{
    // Input held back by the turns waits in the window system's queue, which the event loop
    // reads again only once woken: without this, a held key or click would wait there for the
    // next event from the window system.
    if (--handlerTurnDepth() == 0)
        wakeEventLoop();
}

void wakeEventLoop()
{
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

bool turningInsideHandler()
{
    return handlerTurnDepth() > 0;
}

void runOutsideHandlers(std::function<void()> work)
{
    if (!turningInsideHandler() && waitingWork().queue.empty()) {
        work();
        return;
    }
    queueOutsideHandlers(std::move(work));
}

void queueOutsideHandlers(std::function<void()> work)
{
    WaitingWork &waiting = waitingWork();
    waiting.queue.push_back(std::move(work));
    if (!waiting.check) {
        waiting.check = new QTimer(QCoreApplication::instance());
        waiting.check->setSingleShot(true);
        waiting.check->setInterval(outsideHandlersCheckMs);
        QObject::connect(waiting.check, &QTimer::timeout, &runWaitingWork);
    }
    if (!waiting.check->isActive())
        waiting.check->start();
}

void yieldToEventLoop()
{
    static long long lastYield = -1;
    const long long now = coarseNowNs();
    if (lastYield >= 0 && now - lastYield < minimumIntervalNs)
        return;
    const HandlerTurns turning;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    lastYield = coarseNowNs();
}

} // namespace platform
