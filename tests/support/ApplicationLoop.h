#pragma once

#include <QApplication>
#include <QTimer>

#include <chrono>

namespace applicationloop {

// Runs the application's own event loop, as the program does, until something quits it. A
// program that never quits is ended after giveUpAfter with the status 3, which no quit gives.
inline int execUntilQuit(std::chrono::milliseconds giveUpAfter)
{
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    giveUp.start(giveUpAfter);
    return QApplication::exec();
}

} // namespace applicationloop
