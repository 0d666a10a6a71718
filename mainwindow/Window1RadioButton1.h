#pragma once

#include <QRadioButton>

namespace windows {

// A member of the main window's preview switch "ON" / "OFF": both members share one handler,
// which tells them apart by the member index.
class Window1RadioButton1 : public QRadioButton {
    Q_OBJECT

public:
    Window1RadioButton1(int index, QWidget *parent);

    [[nodiscard]] int index() const { return m_index; }

private:
    int m_index;
};

} // namespace windows
