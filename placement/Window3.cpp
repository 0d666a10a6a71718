#include "placement/Window3.h"

#include "widgets/ControlBuilder.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>

namespace windows {

namespace {

constexpr int windowWidth = 280;
constexpr int windowHeight = 60;

// Qt owns the window: it deletes itself once closed.
QPointer<Window3> &openWindow()
{
    static QPointer<Window3> window;
    return window;
}

} // namespace

Window3::Window3()
{
    setObjectName(QStringLiteral("Window3"));
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

void Window3::Layout()
{
    setWindowTitle(QStringLiteral("PDFQuorvel"));
    setFixedSize(windowWidth, windowHeight);
    // A floating window above every other, with a title bar and no buttons.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(windowWidth / 2, windowHeight / 2));
}

void Window3::CreateControls()
{
    CreateControls0();
}

void Window3::CreateControls0()
{
    const ControlBuilder make(*this);

    m_ProgressBar1 = new QProgressBar(this);
    m_ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    make.place(*m_ProgressBar1, {10, 10, 260, 12});
    m_ProgressBar1->setRange(0, 100);
    m_ProgressBar1->setValue(0);
    m_ProgressBar1->setTextVisible(false);

    m_StaticText1 = make.label(*this, "StaticText1", {98, 34, 172, 20},
                               QString::fromUtf8("貼り込み中しばらくお待ち下さい。"));

    m_PageNum = make.label(*this, "PageNum", {10, 34, 76, 20}, QString());
    m_PageNum->setAlignment(Qt::AlignRight | Qt::AlignTop);
}

void Window3::closeEvent(QCloseEvent *event)
{
    // Only the program closes the window; a close asked for from the window frame is refused.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    if (openWindow() == this)
        openWindow() = nullptr;
    QWidget::closeEvent(event);
}

} // namespace windows

windows::Window3 &Window3()
{
    auto &window = windows::openWindow();
    if (!window)
        window = new windows::Window3;
    return *window;
}
