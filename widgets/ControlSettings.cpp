/*
 * Builds the font and text colour that controls share, and narrows a label's font until its text
 * fits the label's box.
 */
#include "widgets/ControlSettings.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace controlsettings {

QFont controlFont(int textSize)
{
    QFont font(QString::fromLatin1(japaneseFontFamily));
    font.setPixelSize(textSize);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

void setTextColour(QWidget &control, const QColor &colour)
{
    QPalette palette = control.palette();
    // All three roles are set so plain labels, editable text and button captions all take the
    // colour.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    control.setPalette(palette);
}

void condenseToFit(QLabel &label)
{
    const int room = label.contentsRect().width();
    QFont font = label.font();
    int stretch = QFont::Unstretched;
    // Each pass narrows the font one step, from 100 (Unstretched) down to 50 (UltraCondensed).
    // Past that floor the text stays too wide and the label draws it as it is.
    while (stretch > QFont::UltraCondensed &&
           QFontMetrics(font).horizontalAdvance(label.text()) > room) {
        --stretch;
        font.setStretch(stretch);
    }
    label.setFont(font);
}

} // namespace controlsettings
