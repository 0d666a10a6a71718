// The size fields x and y: committing a typed size expression.
#include "mainwindow/Window1.h"

#include "mainwindow/TextField.h"

namespace windows {

// Still to be written: the commit rules and the expression evaluation.

bool Window1::x_KeyDown(TextField &, const QString &)
{
    return false;
}

void Window1::x_LostFocus(TextField &) {}

bool Window1::y_KeyDown(TextField &, const QString &)
{
    return false;
}

void Window1::y_LostFocus(TextField &) {}

QString Window1::fieldcalc(const QString &text)
{
    return text;
}

} // namespace windows
