#pragma once

class QWidget;

namespace update {

// Moves a window so that it sits centred on the primary screen.
void centreOnMainScreen(QWidget *window);

} // namespace update
