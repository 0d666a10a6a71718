// The preview panel: the page of the selected row, its name and its size.
#include "mainwindow/Window1.h"

#include "mainwindow/Canvas.h"
#include "mainwindow/PageListBox.h"
#include "mainwindow/Window1RadioButton1.h"

#include <QFileInfo>

namespace windows {

// Still to be written: the preview and the panel switch.

void Window1::ListBox1_Change(PageListBox &) {}

void Window1::RadioButton1_Action(Window1RadioButton1 &) {}

void Window1::preview() {}

QString Window1::PagePDFview(const QFileInfo &)
{
    return {};
}

void Window1::ResizeMovie(std::int32_t, std::int32_t) {}

QString Window1::epsView(const QFileInfo &)
{
    return {};
}

void Window1::Canvas1_Paint(Canvas &, QPainter &) {}

} // namespace windows
