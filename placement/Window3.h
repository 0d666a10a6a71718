#pragma once

#include <QWidget>

class QCloseEvent;
class QLabel;
class QProgressBar;

namespace windows {

// The progress window of a placement run: a bar, a fixed message and the count of rows
// placed. It floats above every window, has no buttons and cannot be closed by the
// operator; the run closes it, which destroys it.
class Window3 : public QWidget {
    Q_OBJECT

public:
    Window3();

    void Layout();
    void CreateControls();
    void CreateControls0();

    [[nodiscard]] QProgressBar &ProgressBar1() const { return *m_ProgressBar1; }
    [[nodiscard]] QLabel &StaticText1() const { return *m_StaticText1; }
    [[nodiscard]] QLabel &PageNum() const { return *m_PageNum; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QProgressBar *m_ProgressBar1 = nullptr;
    QLabel *m_StaticText1 = nullptr;
    QLabel *m_PageNum = nullptr;
};

} // namespace windows

// The progress window: the open one, or a new hidden one when none is open. A closed window
// is gone, so the next call after close() gives a fresh window.
[[nodiscard]] windows::Window3 &Window3();
