// Whole placement jobs of 1,000 rows through the main window against the InDesign stand-in:
// single pages and a saddle-stitched booklet.
//
// Run by hand: build/bin/bench_placementrun [rows]   (default 1000)
// It starts its own stand-in in a private runtime folder (answering at once) and prints, per
// row, the wall time of the job, the time spent waiting in script calls (the round trip to the
// stand-in and its work), and the rest: the program's own share. It exits with 1 when that
// share is not under 2 ms per row.

#include "mainwindow/PageListBox.h"
#include "widgets/TextField.h"
#include "mainwindow/Window1.h"
#include "platform/LocalSocketScripting.h"
#include "platform/MessageBox.h"
#include "platform/ScriptingComponent.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// The real socket layer, timed.
class TimedScripting final : public platform::ScriptingComponent {
public:
    Clock::duration waiting{};
    int calls = 0;

    QString runScript(const platform::ScriptRequest &request) override
    {
        const auto start = Clock::now();
        QString reply = m_real.runScript(request);
        waiting += Clock::now() - start;
        ++calls;
        return reply;
    }
    std::optional<QString> sendAppleEvent(const platform::AppleEvent &event) override
    {
        const auto start = Clock::now();
        auto reply = m_real.sendAppleEvent(event);
        waiting += Clock::now() - start;
        return reply;
    }

private:
    platform::LocalSocketScripting m_real;
};

class NotingMessageBox final : public platform::MessageBox {
public:
    QStringList texts;
    void show(const QString &text) override { texts.append(text); }
};

struct Result {
    double wallMs = 0;
    double waitingMs = 0;
    int calls = 0;
    QString message;
};

Result runJob(const QString &file, int rows, bool booklet, TimedScripting &scripting,
              NotingMessageBox &messages)
{
    windows::Window1 window;
    window.qtWindow().show();
    for (int i = 0; i < 7; ++i)
        window.PDFCropSelect().addItem(QString::number(i));
    window.PDFCropSelect().setCurrentIndex(0);
    window.x().setText(QStringLiteral("210"));
    window.y().setText(QStringLiteral("297"));
    if (booklet) {
        window.pe().click();
        window.PopupMenu3().setCurrentIndex(1);
    }
    windows::PageListBox &list = window.ListBox1();
    for (int row = 0; row < rows; ++row) {
        list.addRow(QString::asprintf("%04d", row + 1));
        list.setCell(row, 1, QStringLiteral("page.eps"));
        list.setCell(row, 2, file);
        list.setCell(row, 3, QStringLiteral("1"));
        list.setCell(row, 4, QStringLiteral("0"));
    }
    QCoreApplication::processEvents();

    scripting.waiting = {};
    scripting.calls = 0;
    messages.texts.clear();
    const auto start = Clock::now();
    window.PushButton4().click();
    const auto wall = Clock::now() - start;
    return {std::chrono::duration<double, std::milli>(wall).count(),
            std::chrono::duration<double, std::milli>(scripting.waiting).count(), scripting.calls,
            messages.texts.value(0)};
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir runtime;
    if (!runtime.isValid())
        return 2;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(4, std::atoi(argv[1]) / 4 * 4) : 1000;

    const QString file = runtime.filePath(QStringLiteral("page.eps"));
    {
        QFile eps(file);
        if (!eps.open(QIODevice::WriteOnly) || eps.write("%!PS-Adobe-3.0 EPSF-3.0\n") < 0)
            return 2;
    }

    QProcess standin;
    standin.start(QStringLiteral(PQ_STANDIN_PATH),
                  {QStringLiteral("--journal"), runtime.filePath(QStringLiteral("journal.jsonl"))});
    if (!standin.waitForReadyRead(10'000)) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 2;
    }

    auto timed = std::make_unique<TimedScripting>();
    TimedScripting &scripting = *timed;
    platform::setScriptingComponent(std::move(timed));
    auto box = std::make_unique<NotingMessageBox>();
    NotingMessageBox &messages = *box;
    platform::setMessageBox(std::move(box));

    bool withinBudget = true;
    for (const bool booklet : {false, true}) {
        // A short job first, so that nothing is paid for once only.
        runJob(file, 8, booklet, scripting, messages);
        const Result result = runJob(file, rows, booklet, scripting, messages);
        const double own = (result.wallMs - result.waitingMs) / rows;
        std::printf("%-14s %d rows, %d script calls, \"%s\"\n",
                    booklet ? "saddle stitch" : "single page", rows, result.calls,
                    qPrintable(result.message));
        std::printf("  per row: wall %.3f ms, waiting on the stand-in %.3f ms, own %.3f ms\n",
                    result.wallMs / rows, result.waitingMs / rows, own);
        if (result.message != QStringLiteral("貼込みが終わりました。") || own >= 2.0)
            withinBudget = false;
    }

    platform::setScriptingComponent(nullptr);
    platform::setMessageBox(nullptr);
    standin.terminate();
    standin.waitForFinished(10'000);
    return withinBudget ? 0 : 1;
}
