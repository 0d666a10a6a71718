#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// Settings shared by the controls of the program's windows.
namespace controlsettings {

// "Osaka" and the system font of the Mac both stand for a font that shows Japanese text;
// IPA Gothic is that one font here, so every control uses it.
inline constexpr char japaneseFontFamily[] = "IPAGothic";

// Text sizes are Mac points, which are screen pixels; a pixel size keeps each text as large
// as the control it was laid out for.
[[nodiscard]] QFont controlFont(int textSize);
void setTextColour(QWidget &control, const QColor &colour);

} // namespace controlsettings
