#pragma once

#include <QFont>

class QWidget;

namespace update {

// The Japanese system font of the original platform, "Osaka", is not on Linux; IPA Gothic takes
// its place.
[[nodiscard]] QFont osakaFont(int pointSize);

// The application's font at the given point size.
[[nodiscard]] QFont systemFont(int pointSize);

// Moves a window so that it sits centred on the primary screen.
void centreOnMainScreen(QWidget *window);

} // namespace update
