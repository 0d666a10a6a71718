/*
 * Centres a window at its current size on the primary screen's available area, so size it first;
 * with no primary screen the window stays put.
 */
#include "update/WindowLook.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace update {

void centreOnMainScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect frame(QPoint(0, 0), window->size());
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace update
