#include "platform/EventLoop.h"

#include <QCoreApplication>

#include <time.h>

namespace platform {

namespace {

constexpr long long minimumIntervalNs = 4'000'000;

// The coarse clock costs a few nanoseconds where the precise one costs tens: loops that yield
// once per row ask it ten million times when a long list is renumbered again and again. Its
// resolution of a few milliseconds is all this needs.
long long coarseNowNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

} // namespace

void yieldToEventLoop()
{
    static long long lastYield = -1;
    const long long now = coarseNowNs();
    if (lastYield >= 0 && now - lastYield < minimumIntervalNs)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    lastYield = coarseNowNs();
}

} // namespace platform
