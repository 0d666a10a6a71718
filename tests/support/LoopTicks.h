#pragma once

#include <QElapsedTimer>
#include <QTimer>

// Shows whether the event loop kept turning while a call ran: a timer that fires every
// 10 ms counts its ticks, and a clock tells how long the call took.
class LoopTicks {
public:
    LoopTicks()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { ++m_ticks; });
        m_timer.start();
        m_clock.start();
    }

    [[nodiscard]] int ticks() const { return m_ticks; }
    [[nodiscard]] qint64 elapsedMs() const { return m_clock.elapsed(); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_ticks = 0;
};
