#pragma once

#include "app/Menu.h"

#include <QApplication>
#include <QWidget>

// Between window tests: every window on screen is closed and the closed ones are gone, and
// the next Menu() builds a new bar.
inline void closeEveryWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    menus::releaseMenu();
}
