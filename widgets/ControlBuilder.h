#pragma once

#include "widgets/ControlSettings.h"

#include <QRect>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace windows {

class TextField;

// Makes the controls of a hand-laid window. Every control is made inside its container,
// registered under its name, given its font and text size, then placed and set up. Positions
// are given in the window's content coordinates, also for a control inside a group box.
class ControlBuilder {
public:
    explicit ControlBuilder(QWidget &content) : m_content(content) {}

    // Name, font and text size: the first steps for every control with text.
    void begin(QWidget &control, const char *name, int textSize) const;
    // Places a control given in window coordinates inside its container.
    void place(QWidget &control, const QRect &windowRect) const;

    QGroupBox *groupBox(QWidget &container, const char *name, const QRect &rect,
                        const QString &caption) const;
    QLabel *label(QWidget &container, const char *name, const QRect &rect, const QString &text,
                  int textSize = 10) const;
    TextField *textField(QWidget &container, const char *name, const QRect &rect,
                         const QString &text, int textSize = 10) const;
    QComboBox *popupMenu(QWidget &container, const char *name, const QRect &rect,
                         const QStringList &entries, int textSize = 10) const;
    QPushButton *pushButton(QWidget &container, const char *name, const QRect &rect,
                            const QString &caption, int textSize = 10) const;
    QRadioButton *radioButton(QWidget &container, const char *name, const QRect &rect,
                              const QString &caption, bool selected, int textSize = 10) const;
    // A bevel button that flips between down and up on each click and takes no focus.
    QPushButton *toggleButton(QWidget &container, const char *name, const QRect &rect,
                              const QString &caption, bool down) const;
    QCheckBox *checkBox(QWidget &container, const char *name, const QRect &rect,
                        const QString &caption, int textSize = 10) const;

private:
    QWidget &m_content;
};

} // namespace windows
