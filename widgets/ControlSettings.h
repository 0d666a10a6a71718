#pragma once

#include <QColor>
#include <QFont>

class QLabel;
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
// A text wider than its label's box is drawn condensed rather than cut mid-character; call it
// once the label has its text, font and size.
void condenseToFit(QLabel &label);

} // namespace controlsettings
