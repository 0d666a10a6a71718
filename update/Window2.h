#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace windows {

// The about window: logo, product name, version and the maker's web site and mail address.
// At most one exists; it lives until it is closed.
class Window2 final : public QWidget {
public:
    // Applies the settings and creates the controls; the window shows itself.
    Window2();

    void Layout();
    void CreateControls();
    void CreateControls0();

    [[nodiscard]] QPushButton *PushButton1() const;
    [[nodiscard]] QLabel *StaticText1() const;
    [[nodiscard]] QLabel *Canvas1() const;
    [[nodiscard]] QLabel *StaticText2() const;
    [[nodiscard]] QLabel *StaticText3() const;
    [[nodiscard]] QLabel *StaticText5() const;

    void PushButton1_Action();
    void StaticText1_MouseExit(QLabel *label);
    void StaticText1_MouseEnter(QLabel *label);
    bool StaticText1_MouseDown(QLabel *label, int x, int y);
    void StaticText1_MouseUp(QLabel *label, int x, int y);
    void StaticText2_MouseUp(QLabel *label, int x, int y);
    void StaticText2_MouseExit(QLabel *label);
    void StaticText2_MouseEnter(QLabel *label);
    bool StaticText2_MouseDown(QLabel *label, int x, int y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace windows

// The open about window, created (and so displayed) when none is open.
[[nodiscard]] windows::Window2 &Window2();
