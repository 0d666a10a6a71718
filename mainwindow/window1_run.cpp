// The placement run: the start button, the document, the pages and the signature road.
#include "mainwindow/Window1.h"

#include <QPushButton>

namespace windows {

// Still to be written: every step of a run answers failure until then.

void Window1::PushButton4_Action(QPushButton &) {}

void Window1::EPSfix() {}

bool Window1::harikomi()
{
    return false;
}

bool Window1::shintyoku(std::int32_t, std::int32_t)
{
    return false;
}

bool Window1::pageHarikomi()
{
    return false;
}

bool Window1::pageHarikomiCS5()
{
    return false;
}

bool Window1::tyouduke()
{
    return false;
}

void Window1::tyouPlace(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

bool Window1::tyouHarikomi(std::int32_t, std::int32_t)
{
    return false;
}

} // namespace windows
