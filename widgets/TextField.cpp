/*
 * Gives each key press, turned into one character by keyText, to an optional handler before the
 * line edit sees it. The field emits lostFocus only when focus leaves for a reason other than a
 * pop-up opening or the window being switched.
 */
#include "widgets/TextField.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace windows {

TextField::TextField(QWidget *parent) : QLineEdit(parent) {}

void TextField::setKeyDownHandler(KeyDownHandler handler)
{
    m_keyDown = std::move(handler);
}

void TextField::keyPressEvent(QKeyEvent *event)
{
    // With no handler set, or when the handler answers false, the key goes on to the normal
    // line-edit handling.
    if (m_keyDown && m_keyDown(keyText(*event))) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // An opened menu or another application taking over leaves the focus where it was.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        emit lostFocus();
}

QString keyText(const QKeyEvent &event)
{
    // Turns a character code into a one-character string.
    auto control = [](int code) { return QString(QChar(code)); };
    switch (event.key()) {
    case Qt::Key_Enter:
        return control(3);
    case Qt::Key_Return:
        return control(13);
    case Qt::Key_Backspace:
        return control(8);
    case Qt::Key_Tab:
        return control(9);
    case Qt::Key_Escape:
        return control(27);
    case Qt::Key_Delete:
        return control(127);
    case Qt::Key_Home:
        return control(1);
    case Qt::Key_End:
        return control(4);
    case Qt::Key_PageUp:
        return control(11);
    case Qt::Key_PageDown:
        return control(12);
    case Qt::Key_Left:
        return control(28);
    case Qt::Key_Right:
        return control(29);
    case Qt::Key_Up:
        return control(30);
    case Qt::Key_Down:
        return control(31);
    default:
        // Keys with no mapping give their typed text cut to its first character. A key with no
        // text, such as a modifier, gives an empty string.
        return event.text().left(1);
    }
}

} // namespace windows
