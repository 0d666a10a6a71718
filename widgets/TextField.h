#pragma once

#include <QLineEdit>

#include <functional>

class QKeyEvent;

namespace windows {

// A one-line text field that reports each key before handling it and tells when it loses
// the keyboard focus to another control.
class TextField : public QLineEdit {
    Q_OBJECT

public:
    // Answers true when it consumed the key; the field then does not handle it.
    using KeyDownHandler = std::function<bool(const QString &key)>;

    explicit TextField(QWidget *parent);

    void setKeyDownHandler(KeyDownHandler handler);

signals:
    void lostFocus();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    KeyDownHandler m_keyDown;
};

// The key of a key event as one character: the typed text, or the control character that
// stands for a key without text (3 Enter, 13 Return, 8 Backspace, 28 to 31 the arrows...).
[[nodiscard]] QString keyText(const QKeyEvent &event);

} // namespace windows
