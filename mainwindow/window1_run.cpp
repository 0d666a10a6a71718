// The placement run: the start button, the document and the pages.
#include "mainwindow/Window1.h"

#include "indesign/CompiledScripts.h"
#include "indesign/InDesignVersion.h"
#include "mainwindow/PageListBox.h"
#include "mainwindow/Window1PlacementSource.h"
#include "placement/DocumentFrame.h"
#include "placement/FrameBoxes.h"
#include "placement/PagePlacementEngine.h"
#include "placement/Progress.h"
#include "placement/Window3.h"
#include "platform/AppleEvent.h"
#include "platform/EventLoop.h"
#include "platform/MessageBox.h"
#include "widgets/TextField.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

namespace windows {

namespace {

using WhenBusy = PDFAnalyze::PageListGuard::WhenBusy;

// Enough to take a burst of held keys and clicks; a queue that takes longer is left to the
// outcome box, which refuses what is not meant for it.
constexpr int HeldInputTimeMs = 100;

[[nodiscard]] double versionOf(const QString &IDver)
{
    return indesign::versionNumber(IDver);
}

// One frame per page of a facing-page document; stops at the first page that gets none.
[[nodiscard]] QString makeFrames(const placement::FacingFrameBoxes &boxes, std::int32_t pages,
                                 const QString &binding)
{
    QString reply;
    for (std::int32_t page = 1; page <= pages; ++page) {
        const placement::FrameBox box = placement::frameBoxForPage(boxes, page, pages, binding);
        reply = indesign::makerectangle({page, box.top, box.left, box.bottom, box.right});
        if (reply != indesign::successReply)
            break;
        // Timers, sockets and paints only: the run holds the list and input waits for its end.
        platform::yieldToEventLoop();
    }
    return reply;
}

// On X11 a new window is painted only once the server has exposed it, and the document script
// that follows keeps the program waiting: the window waits, briefly, until it is on screen.
void showPainted(QWidget &window)
{
    window.show();
    QTimer limit;
    limit.setTimerType(Qt::PreciseTimer);
    limit.setSingleShot(true);
    limit.start(std::chrono::milliseconds(250));
    // Paints and the exposure only: input waits for the run's end, hand-overs for the handler's.
    const platform::HandlerTurns turning;
    while (!window.windowHandle()->isExposed() && limit.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
    window.repaint();
}

} // namespace

void Window1::PushButton4_Action(QPushButton &)
{
    // The job holds the list from the press to its outcome message, as an intake does: it
    // places the rows listed at the press, and list edits that reach the window meanwhile are
    // refused. A press while a job runs or files are being listed does nothing: two jobs would
    // interleave their calls into one document, and a job would read a list still growing.
    ListBox1().guard().run([this] { startJob(); }, WhenBusy::Refuse);
}

void Window1::startJob()
{
    if (ListBox1().listCount() == 0) {
        platform::showMessage(QStringLiteral("PDFファイルを設定して下さい。"));
        return;
    }
    const bool booklet = PopupMenu3().isEnabled() && PopupMenu3().currentIndex() >= 1;
    if (booklet && ListBox1().listCount() % 4 != 0) {
        platform::showMessage(
            QStringLiteral("ブックレット機能はページが4の倍数でなければなりません。"));
        return;
    }
    // A grid that is no whole number of columns and rows from 1 to 100 cannot be laid out:
    // refused before InDesign is contacted, like the two refusals above.
    if (tyou().isChecked() && !tyouGridIsValid())
        return;
    EPSfix();
    indesign::activate({});
}

void Window1::EPSfix()
{
    if (!platform::sendAppleEvent(indesign::InDesignVersionQuery()).sent) {
        platform::showMessage(QStringLiteral("InDesign CS3を起動して下さい。"));
        return;
    }
    if (x().text().isEmpty() || y().text().isEmpty()) {
        indesign::activate({});
        platform::showMessage(QStringLiteral("ドキュメントサイズを入力して下さい。"));
        return;
    }
    IDver = indesign::versioncheck({});
    const bool done = tyou().isChecked() ? tyouduke() : harikomi();
    indesign::activate({});
    takeInputHeldDuringJob();
    platform::showMessage(done ? QStringLiteral("貼込みが終わりました。")
                               : QStringLiteral("貼込みに失敗しました。"));
}

void Window1::takeInputHeldDuringJob()
{
    // The pages are placed: the keys, clicks and close requests held back meanwhile are taken
    // now, before the outcome is shown, rather than lost behind its modal box. The list is
    // still held, so its edits are refused; a close request lets the program quit once the
    // outcome has been seen, unless a launch's documents wait to be listed (see eventFilter).
    const platform::HandlerTurns turning;
    platform::wakeEventLoop();
    QCoreApplication::processEvents(QEventLoop::AllEvents, HeldInputTimeMs);
}

bool Window1::harikomi()
{
    const std::int32_t rows = ListBox1().listCount();
    const QString pageCount = QString::number(rows);

    showPainted(::Window3());

    const QString width = x().text();
    const QString height = y().text();
    const QString bleed = nuri().isEnabled() ? nuri().text() : QStringLiteral("0");
    const QString binding = QString::number(PopupMenu2().currentIndex());

    QString reply;
    if (mi().isChecked()) {
        const placement::FrameBox frame = placement::spreadFrame(width, height, bleed);
        const indesign::ScriptParameterList parameters{pageCount,   width,      height,
                                                       frame.top,   frame.left, frame.bottom,
                                                       frame.right, binding,    bleed};
        reply = versionOf(IDver) > indesign::CS3DocumentVersion
                    ? indesign::makedocumihiCS3(parameters)
                    : indesign::makedocumihi(parameters);
    } else if (tanp().isChecked()) {
        const placement::FrameBox frame = placement::singlePageFrame(width, height, bleed);
        reply = indesign::makedocuTan(
            {pageCount, width, height, frame.top, frame.left, frame.bottom, frame.right, bleed});
    } else if (pe().isChecked() && PopupMenu3().currentIndex() != 0) {
        const indesign::ScriptParameterList parameters{pageCount, width, height, binding, bleed};
        reply = versionOf(IDver) > indesign::CS3DocumentVersion
                    ? indesign::makedocubookletCS3(parameters)
                    : indesign::makedocubooklet(parameters);
    } else if (pe().isChecked()) {
        const placement::FacingFrameBoxes boxes = placement::facingFrameBoxes(width, height, bleed);
        reply = indesign::makedocupage({pageCount, width, height, binding, bleed});
        if (reply == indesign::successReply)
            reply = makeFrames(boxes, rows, binding);
    }

    if (reply != indesign::successReply) {
        ::Window3().close();
        return false;
    }
    const bool placed =
        versionOf(IDver) < indesign::CS5ScriptVersion ? pageHarikomi() : pageHarikomiCS5();
    ::Window3().close();
    return placed;
}

bool Window1::shintyoku(std::int32_t done, std::int32_t total)
{
    windows::Window3 &progress = ::Window3();
    progress.ProgressBar1().setValue(placement::progressValue(done, total));
    progress.PageNum().setText(placement::progressText(done, total));
    progress.repaint();
    return false;
}

bool Window1::pageHarikomi()
{
    Window1PlacementSource source(*this);
    return placement::PagePlacementEngine(placement::ScriptFamily::PreCS5Scripts, source).run();
}

bool Window1::pageHarikomiCS5()
{
    Window1PlacementSource source(*this);
    return placement::PagePlacementEngine(placement::ScriptFamily::CS5Scripts, source).run();
}

} // namespace windows
