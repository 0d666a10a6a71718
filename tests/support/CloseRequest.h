#pragma once

#include <QWindow>

// Asks a window to close through the X server, as a window manager does when the operator
// clicks its close box: a WM_DELETE_WINDOW message of the WM_PROTOCOLS kind.
void sendCloseRequest(WId window);
