/*
 * Creates typed controls for hand-laid windows. Each maker parents the control to its container,
 * calls begin for name and font, then place to turn content coordinates into the container's own,
 * and only then sets text and state. place walks up from the container to the content widget, so
 * the container must already sit, at its final position, below that widget.
 */
#include "widgets/ControlBuilder.h"

#include "widgets/PopupMenu.h"
#include "widgets/TextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace windows {

void ControlBuilder::begin(QWidget &control, const char *name, int textSize) const
{
    control.setObjectName(QString::fromLatin1(name));
    control.setFont(controlsettings::controlFont(textSize));
}

// Sums the positions of every ancestor between the control and the content widget, then shifts the
// rect back by that sum. Example: a group box at (10,20) holding a field meant at (30,50) puts the
// field at (20,30) inside the box. Without the content widget as an ancestor, the sum runs to the
// top.
void ControlBuilder::place(QWidget &control, const QRect &windowRect) const
{
    QPoint offset;
    for (const QWidget *parent = control.parentWidget(); parent && parent != &m_content;
         parent = parent->parentWidget())
        offset += parent->pos();
    control.setGeometry(windowRect.translated(-offset));
}

QGroupBox *ControlBuilder::groupBox(QWidget &container, const char *name, const QRect &rect,
                                    const QString &caption) const
{
    auto *box = new QGroupBox(&container);
    // Group boxes always use text size 10; there is no size parameter.
    begin(*box, name, 10);
    place(*box, rect);
    box->setTitle(caption);
    return box;
}

QLabel *ControlBuilder::label(QWidget &container, const char *name, const QRect &rect,
                              const QString &text, int textSize) const
{
    auto *label = new QLabel(&container);
    begin(*label, name, textSize);
    place(*label, rect);
    label->setText(text);
    // Plain text, so markup-like characters show as written.
    label->setTextFormat(Qt::PlainText);
    // condenseToFit runs after the text and geometry are set, so it sees both.
    controlsettings::condenseToFit(*label);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    controlsettings::setTextColour(*label, Qt::black);
    // Some layouts lay a label over the edge of its field; a click there is meant for the field.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

TextField *ControlBuilder::textField(QWidget &container, const char *name, const QRect &rect,
                                     const QString &text, int textSize) const
{
    auto *field = new TextField(&container);
    begin(*field, name, textSize);
    place(*field, rect);
    field->setText(text);
    field->setFrame(true);
    return field;
}

QComboBox *ControlBuilder::popupMenu(QWidget &container, const char *name, const QRect &rect,
                                     const QStringList &entries, int textSize) const
{
    auto *menu = new PopupMenu(&container);
    begin(*menu, name, textSize);
    place(*menu, rect);
    menu->setEditable(false);
    menu->addItems(entries);
    // Selects the first entry, or no entry (-1) when the list is empty.
    menu->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    return menu;
}

QPushButton *ControlBuilder::pushButton(QWidget &container, const char *name, const QRect &rect,
                                        const QString &caption, int textSize) const
{
    auto *button = new QPushButton(&container);
    begin(*button, name, textSize);
    place(*button, rect);
    button->setText(caption);
    // Return and Escape press no button of the window.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QRadioButton *ControlBuilder::radioButton(QWidget &container, const char *name, const QRect &rect,
                                          const QString &caption, bool selected, int textSize) const
{
    auto *button = new QRadioButton(&container);
    begin(*button, name, textSize);
    place(*button, rect);
    button->setText(caption);
    button->setChecked(selected);
    return button;
}

QPushButton *ControlBuilder::toggleButton(QWidget &container, const char *name, const QRect &rect,
                                          const QString &caption, bool down) const
{
    auto *button = new QPushButton(&container);
    begin(*button, name, 10);
    place(*button, rect);
    button->setText(caption);
    // Checkable, so each click flips it between down and up; down gives the starting state.
    button->setCheckable(true);
    button->setChecked(down);
    button->setAutoDefault(false);
    // No focus, so clicking it leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QCheckBox *ControlBuilder::checkBox(QWidget &container, const char *name, const QRect &rect,
                                    const QString &caption, int textSize) const
{
    auto *box = new QCheckBox(&container);
    begin(*box, name, textSize);
    place(*box, rect);
    box->setText(caption);
    // Every check box starts unchecked; there is no parameter for it.
    box->setChecked(false);
    return box;
}

} // namespace windows
