/*
 * Sets and reads a label's text colour through the WindowText role of its palette, which QLabel
 * draws its text with.
 */
#include "update/LinkLabel.h"

#include <QLabel>
#include <QPalette>

namespace update {

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QColor textColour(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace update
