#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace windows {

// The new-version window: says that a new version is published, opens the download page and
// links to the maker's web site. At most one exists; it lives until it is closed.
class UpdateWin final : public QWidget {
public:
    // Applies the settings, creates the controls and runs the Open event; the window shows
    // itself.
    UpdateWin();

    void Layout();
    void CreateControls();
    void CreateControls0();

    [[nodiscard]] QLabel *Label1() const;
    [[nodiscard]] QPushButton *PushButton1() const;
    [[nodiscard]] QPushButton *PushButton2() const;
    [[nodiscard]] QLabel *Label2() const;
    [[nodiscard]] QLabel *Canvas1() const;

    void PushButton1_Action();
    void PushButton2_Action();
    void Label2_MouseUp(int x, int y);
    bool Label2_MouseDown(int x, int y);
    void Label2_MouseEnter();
    void Label2_MouseExit();

    void Event_Open();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace windows

// The open new-version window, created when none is open.
[[nodiscard]] windows::UpdateWin &UpdateWin();
