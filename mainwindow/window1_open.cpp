// The main window's opening work.
#include "mainwindow/Window1.h"

namespace windows {

void Window1::Event_Open()
{
    // The preview panel starts outside the window, as the switch starts at "OFF".
    setWidth(PreviewOffWidth);
    setHeight(WindowHeight);
    harikomisettei = 0;
}

} // namespace windows
