#include "platform/EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace platform {

namespace {
constexpr qint64 minimumIntervalMs = 4;
}

void yieldToEventLoop()
{
    static QElapsedTimer sinceLastYield;
    if (sinceLastYield.isValid() && sinceLastYield.elapsed() < minimumIntervalMs)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sinceLastYield.start();
}

} // namespace platform
