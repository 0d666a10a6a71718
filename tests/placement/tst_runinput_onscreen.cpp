// Clicks and close requests that reach the program through the X server while a run places
// pages. The stand-in holds every placement's answer back, so the run lasts seconds and hands
// control to the event loop between rows; the input is sent while the third placement waits.
// It is taken only once every row is placed, list edits that come then are refused, and a
// close request, or the quit item's Ctrl+Q, ends the program only after the outcome has been
// shown. Documents handed over by a later launch meanwhile are taken in after the run, and keep
// the window up.

#include "app/DocumentLaunch.h"
#include "app/Menu.h"
#include "platform/EventLoop.h"
#include "platform/MessageBox.h"
#include "tests/placement/RunFixture.h"
#include "tests/support/ApplicationLoop.h"
#include "tests/support/CloseRequest.h"
#include "tests/support/MinimalPdf.h"
#include "tests/support/OpeningWorkFakes.h"
#include "tests/support/ScriptingRecorder.h"
#include "tests/support/StandinProcess.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace runfixture;
using namespace std::chrono_literals;

namespace {

enum class Road { Placement, Signature };
// How the operator asks the program to go: the window's close box, or the quit item's key.
enum class Quit { CloseBox, CtrlQ };

using ListCells = QList<QStringList>;

constexpr int rowCount = 8;
// Long enough for the input to reach the program while a placement waits, with room to spare.
const QString heldMs = QStringLiteral("400");
// Input goes out as this placement is sent: rows are still to be placed, row 6 among them.
constexpr int placementBeforeInput = 3;

const QString success = QStringLiteral("貼込みが終わりました。");

QString placementScript(Road road)
{
    // InDesign 7.0: the CS5 scripts; the single-page road centres without gutter shift.
    return road == Road::Placement ? QStringLiteral("SetPDFCenterSCS5")
                                   : QStringLiteral("setPDFtyouCS5");
}

ListCells cellsOf(const windows::PageListBox &list)
{
    ListCells cells;
    for (int row = 0; row < list.listCount(); ++row) {
        QStringList columns;
        for (int column = 0; column < 5; ++column)
            columns << list.cell(row, column);
        cells << columns;
    }
    return cells;
}

// The file and page in the file of every placement call, in the order of the journal.
QList<QStringList> placedFiles(const QList<QJsonObject> &journal, Road road)
{
    const int fileParameter = road == Road::Placement ? 1 : 2;
    QList<QStringList> placed;
    for (const QJsonObject &line : journal) {
        if (line.value(u"script").toString() != placementScript(road))
            continue;
        const QJsonArray params = line.value(u"params").toArray();
        placed << QStringList{params.at(fileParameter).toString(),
                              params.at(fileParameter + 1).toString(),
                              line.value(u"reply").toString()};
    }
    return placed;
}

// The activations and version queries that InDesign got between the first placement call and
// the last, and after the last.
struct CallsAroundPlacements {
    QStringList among;
    QStringList after;
};

CallsAroundPlacements callsAroundPlacements(const QList<QJsonObject> &journal, Road road)
{
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < journal.size(); ++i) {
        if (journal.at(i).value(u"script").toString() == placementScript(road)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    CallsAroundPlacements calls;
    for (qsizetype i = first + 1; first >= 0 && i < journal.size(); ++i) {
        const QString name = journal.at(i).contains(u"event")
                                 ? journal.at(i).value(u"event").toString()
                                 : journal.at(i).value(u"script").toString();
        if (name == u"activate" || name == u"versioncheck" || name == u"getd")
            (i < last ? calls.among : calls.after) << name;
    }
    return calls;
}

QList<QStringList> filesOfRows(const ListCells &rows)
{
    QList<QStringList> files;
    for (const QStringList &row : rows)
        files << QStringList{row.at(2), row.at(3), QStringLiteral("true")};
    return files;
}

// How long the outcome box stays up before its OK is pressed: input held back until then
// reaches the program while the box blocks every other window, as the operator's box does.
constexpr auto outcomeBoxUp = 400ms;

// The outcome box as the program shows it, application-modal and under a handler's turns, so
// that input not taken before it is refused; it tells the test what it wants to know at the
// moment it is shown, then waits for its OK.
class OutcomeBox final : public platform::MessageBox {
public:
    explicit OutcomeBox(std::function<void(const QString &)> shown) : m_shown(std::move(shown)) {}
    void show(const QString &text) override
    {
        m_shown(text);
        QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text,
                        QMessageBox::Ok, QApplication::activeWindow());
        box.setWindowModality(Qt::ApplicationModal);
        QTimer::singleShot(outcomeBoxUp, &box, [&box] { box.button(QMessageBox::Ok)->click(); });
        const platform::HandlerTurns turning;
        box.exec();
    }

private:
    std::function<void(const QString &)> m_shown;
};

class OutcomeBoxScope {
public:
    explicit OutcomeBoxScope(std::function<void(const QString &)> shown)
    {
        platform::setMessageBox(std::make_unique<OutcomeBox>(std::move(shown)));
    }
    ~OutcomeBoxScope() { platform::setMessageBox(nullptr); }
    OutcomeBoxScope(const OutcomeBoxScope &) = delete;
    OutcomeBoxScope &operator=(const OutcomeBoxScope &) = delete;
};

// A left click where the pointer of the X server is moved to: the events queue at the program
// like the operator's.
int clickThroughXServer(const QWidget &widget)
{
    const QPoint centre = widget.mapToGlobal(widget.rect().center());
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                              QString::number(centre.x()), QString::number(centre.y()),
                              QStringLiteral("click"), QStringLiteral("1")});
}

// Ctrl+Q typed into the main window, which gets the input focus first, as the operator's is.
int quitKeyThroughXServer(const QWidget &window)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                              QString::number(window.winId()), QStringLiteral("key"),
                              QStringLiteral("ctrl+q")});
}

// To a part of the screen that no window of the test covers.
int movePointerAway()
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                              QStringLiteral("1100"), QStringLiteral("950")});
}

} // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Quit)

class TestRunInputOnScreen : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    windows::Window1 *m_window = nullptr;
    std::unique_ptr<StandinProcess> m_standin;

    // The program's main window, the one that the quit item closes and hand-overs fill, opened
    // as at start-up with InDesign 7.0 answering; on screen, clear of the progress window in
    // the middle of the screen, set for the road, with pages 1 to 4 of a.pdf and of b.pdf
    // listed and row 6 selected.
    void openWindow(Road road)
    {
        prepareQuietOpeningWork();
        {
            // The opening work's queries stay out of the stand-in's journal.
            const ScriptingRecorder opening;
            m_window = &::Window1();
        }
        m_window->x().setText(QStringLiteral("210"));
        m_window->y().setText(QStringLiteral("297"));
        if (road == Road::Placement) {
            choose(m_window->tanp());
        } else {
            choose(m_window->tyou());
            m_window->PopupMenu4().setCurrentIndex(1); // one-sided, across: row k in turn
            m_window->yoko().setText(QStringLiteral("2"));
            m_window->tate().setText(QStringLiteral("2"));
        }
        for (const QString &name : {QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}) {
            for (int page = 1; page <= 4; ++page)
                addRow(*m_window, name, m_dir.filePath(name), page, 4);
        }
        m_window->ListBox1().setListIndex(5);
        QMainWindow &frame = m_window->qtWindow();
        frame.move(0, 0);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QTRY_COMPARE(frame.pos(), QPoint(0, 0));
    }

    void startStandin(Road road)
    {
        m_standin = std::make_unique<StandinProcess>(
            QStringList{QStringLiteral("--delay"), placementScript(road) + u'=' + heldMs});
        QVERIFY(m_standin->start());
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool sends the clicks");
        QVERIFY(m_dir.isValid());
        QVERIFY(writeMinimalPdf(m_dir.filePath(QStringLiteral("a.pdf")), 4));
        QVERIFY(writeMinimalPdf(m_dir.filePath(QStringLiteral("b.pdf")), 4));
        QVERIFY(writeMinimalPdf(m_dir.filePath(QStringLiteral("c.pdf")), 2));
        // The program's start-up has finished: hand-overs are taken from the event loop.
        startup::DocumentsMayOpen();
    }

    void cleanup()
    {
        // Input still on its way goes to this window, not to the next test's.
        QTest::qWait(300);
        m_standin.reset();
        windows::releaseWindow1();
        m_window = nullptr;
        flushClosedWindows();
    }

    void listButtonClickedDuringRun_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("button");
        const std::pair<const char *, const char *> buttons[] = {{"delete selected", "PushButton3"},
                                                                 {"blank page", "PushButton6"},
                                                                 {"delete all", "PushButton2"}};
        for (const auto &[name, button] : buttons) {
            QTest::addRow("placement, %s", name) << Road::Placement << QString::fromLatin1(button);
            QTest::addRow("signature, %s", name) << Road::Signature << QString::fromLatin1(button);
        }
    }
    void listButtonClickedDuringRun()
    {
        QFETCH(Road, road);
        QFETCH(QString, button);
        openWindow(road);
        startStandin(road);
        auto *pushButton = m_window->qtWindow().findChild<QPushButton *>(button);
        QVERIFY(pushButton);

        const ForwardingScope scripting;
        int placementsSent = 0;
        int xdotool = -1;
        scripting->beforeScript = [&](const platform::ScriptRequest &request) {
            if (request.resourceName == placementScript(road) &&
                ++placementsSent == placementBeforeInput)
                xdotool = clickThroughXServer(*pushButton);
        };
        QList<int> placementsWhenClicked;
        // Ends with this function: a click that comes later reaches nothing of it.
        const QObject clickWatch;
        connect(pushButton, &QPushButton::clicked, &clickWatch,
                [&] { placementsWhenClicked << placementsSent; });
        QStringList outcomes;
        ListCells listAtOutcome;
        const OutcomeBoxScope box([&](const QString &text) {
            outcomes << text;
            listAtOutcome = cellsOf(m_window->ListBox1());
        });
        const ListCells listAtPress = cellsOf(m_window->ListBox1());
        QCOMPARE(listAtPress.size(), rowCount);

        pressStart(*m_window);

        QCOMPARE(xdotool, 0);
        QCOMPARE(outcomes, QStringList{success});
        QCOMPARE(listAtOutcome, listAtPress);
        QCOMPARE(placedFiles(m_standin->journal(), road), filesOfRows(listAtPress));
        // The operator moves on: input still held back by then would reach the free list now.
        QCOMPARE(movePointerAway(), 0);
        // The click is not lost: it is taken once every row is placed, and refused.
        QTRY_COMPARE(placementsWhenClicked.size(), 1);
        QCOMPARE(placementsWhenClicked.first(), rowCount);
        QTest::qWait(300);
        QCOMPARE(cellsOf(m_window->ListBox1()), listAtPress);
    }

    void closeRequestDuringRun_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<Quit>("quit");
        QTest::newRow("placement") << Road::Placement << Quit::CloseBox;
        QTest::newRow("signature") << Road::Signature << Quit::CloseBox;
        QTest::newRow("placement, Ctrl+Q") << Road::Placement << Quit::CtrlQ;
        QTest::newRow("signature, Ctrl+Q") << Road::Signature << Quit::CtrlQ;
    }
    void closeRequestDuringRun()
    {
        QFETCH(Road, road);
        QFETCH(Quit, quit);
        openWindow(road);
        startStandin(road);
        QMainWindow &frame = m_window->qtWindow();

        const ForwardingScope scripting;
        int placementsSent = 0;
        int xdotool = 0;
        scripting->beforeScript = [&](const platform::ScriptRequest &request) {
            if (request.resourceName != placementScript(road) ||
                ++placementsSent != placementBeforeInput)
                return;
            if (quit == Quit::CloseBox)
                sendCloseRequest(frame.winId());
            else
                xdotool = quitKeyThroughXServer(frame);
        };
        // The placements sent when the quit item was chosen: the key waits for the last row.
        QList<int> placementsAtQuitItem;
        const QObject quitWatch;
        connect(Menu().item(QStringLiteral("FileQuit")), &QAction::triggered, &quitWatch,
                [&] { placementsAtQuitItem << placementsSent; });
        // QCoreApplication::exit() ends every running event loop: the run goes on inside this
        // one, which tells whether the program had been asked to quit when the outcome came.
        QEventLoop runLoop;
        QStringList outcomes;
        bool visibleAtOutcome = false;
        bool runningAtOutcome = false;
        const OutcomeBoxScope box([&](const QString &text) {
            outcomes << text;
            visibleAtOutcome = frame.isVisible();
            runningAtOutcome = runLoop.isRunning();
        });
        const ListCells listAtPress = cellsOf(m_window->ListBox1());

        int runLoopStatus = -1;
        QTimer::singleShot(0, &frame, [&] {
            QTimer::singleShot(0, &runLoop, [this] { pressStart(*m_window); });
            runLoopStatus = runLoop.exec();
        });
        // The application's own loop, as in the program; it also leaves later loops free to run.
        const int status = applicationloop::execUntilQuit(20s);

        QCOMPARE(xdotool, 0);
        QCOMPARE(placementsAtQuitItem, quit == Quit::CtrlQ ? QList<int>{rowCount} : QList<int>());
        QCOMPARE(outcomes, QStringList{success});
        QVERIFY2(visibleAtOutcome, "the main window went before the run had ended");
        QVERIFY2(runningAtOutcome, "the program was told to quit before the outcome was shown");
        QCOMPARE(runLoopStatus, 0);
        QCOMPARE(status, 0);
        QCOMPARE(placedFiles(m_standin->journal(), road), filesOfRows(listAtPress));
        QCOMPARE(cellsOf(m_window->ListBox1()), listAtPress);
    }

    // A later launch hands a document over while the run waits for InDesign: its intake, which
    // activates InDesign and asks for its version, waits until the run has shown its outcome,
    // and its rows come after the rows that were placed.
    void handOverDuringRun_data()
    {
        QTest::addColumn<Road>("road");
        QTest::newRow("placement") << Road::Placement;
        QTest::newRow("signature") << Road::Signature;
    }
    void handOverDuringRun()
    {
        QFETCH(Road, road);
        openWindow(road);
        startStandin(road);
        windows::PageListBox &list = m_window->ListBox1();
        const QString handedOver = m_dir.filePath(QStringLiteral("c.pdf"));

        const ForwardingScope scripting;
        int placementsSent = 0;
        int placementsAtHandOver = -1;
        QTimer handOver;
        handOver.setSingleShot(true);
        connect(&handOver, &QTimer::timeout, this, [&] {
            placementsAtHandOver = placementsSent;
            startup::OpenHandedOverDocuments({handedOver});
        });
        scripting->beforeScript = [&](const platform::ScriptRequest &request) {
            // Due while this placement's answer is held back, so it fires at one of the run's
            // turns of the event loop.
            if (request.resourceName == placementScript(road) &&
                ++placementsSent == placementBeforeInput)
                handOver.start(100);
        };
        QStringList outcomes;
        ListCells listAtOutcome;
        const OutcomeBoxScope box([&](const QString &text) {
            outcomes << text;
            listAtOutcome = cellsOf(list);
        });
        const ListCells listAtPress = cellsOf(list);
        QCOMPARE(listAtPress.size(), rowCount);

        pressStart(*m_window);

        QCOMPARE(outcomes, QStringList{success});
        QVERIFY2(placementsAtHandOver >= placementBeforeInput && placementsAtHandOver < rowCount,
                 "the hand-over did not come while rows were still to be placed");
        QCOMPARE(callsAroundPlacements(m_standin->journal(), road).among, QStringList());
        QCOMPARE(placedFiles(m_standin->journal(), road), filesOfRows(listAtPress));
        QCOMPARE(listAtOutcome, listAtPress);

        ListCells expected = listAtPress;
        for (int page = 1; page <= 2; ++page)
            expected << QStringList{QString::asprintf("%04d", rowCount + page),
                                    QStringLiteral("c.pdf"), handedOver, QString::number(page),
                                    QStringLiteral("2")};
        QTRY_COMPARE_WITH_TIMEOUT(cellsOf(list), expected, 10'000);
        QTRY_VERIFY(!list.guard().busy());
        QCOMPARE(m_window->PageNum().text(), QStringLiteral("登録頁数：10"));
        QCOMPARE(outcomes, QStringList{success});

        // The intake's own version query: it reached InDesign once the run was over.
        const CallsAroundPlacements calls = callsAroundPlacements(m_standin->journal(), road);
        QCOMPARE(calls.among, QStringList());
        QCOMPARE(calls.after.count(QStringLiteral("getd")), 1);
    }

    // A launch hands a document over and then the main window is closed, both while the run
    // waits for InDesign. The launch was told that its document was taken, so the window stays
    // up with the document listed after the run's rows; the next close request ends the program.
    void handOverThenCloseDuringRun()
    {
        openWindow(Road::Placement);
        startStandin(Road::Placement);
        QMainWindow &frame = m_window->qtWindow();
        windows::PageListBox &list = m_window->ListBox1();
        const QString handedOver = m_dir.filePath(QStringLiteral("c.pdf"));

        const ForwardingScope scripting;
        int placementsSent = 0;
        int closesSent = 0;
        // From a timer, which fires at one of the run's turns of the event loop, as a launch's
        // documents arrive.
        QTimer launchThenClose;
        launchThenClose.setSingleShot(true);
        connect(&launchThenClose, &QTimer::timeout, this, [&] {
            startup::OpenHandedOverDocuments({handedOver});
            ++closesSent;
            sendCloseRequest(frame.winId());
        });
        scripting->beforeScript = [&](const platform::ScriptRequest &request) {
            if (request.resourceName == placementScript(Road::Placement) &&
                ++placementsSent == placementBeforeInput)
                launchThenClose.start(100);
        };
        QStringList outcomes;
        const OutcomeBoxScope box([&](const QString &text) { outcomes << text; });
        const ListCells listAtPress = cellsOf(list);
        ListCells expected = listAtPress;
        for (int page = 1; page <= 2; ++page)
            expected << QStringList{QString::asprintf("%04d", rowCount + page),
                                    QStringLiteral("c.pdf"), handedOver, QString::number(page),
                                    QStringLiteral("2")};
        // Once the document is listed and the list is free: is the window still up? Then the
        // operator closes it again.
        bool shownWhenListed = false;
        QTimer listed;
        listed.setInterval(20);
        connect(&listed, &QTimer::timeout, this, [&] {
            if (cellsOf(list) != expected || list.guard().busy())
                return;
            listed.stop();
            shownWhenListed = frame.isVisible();
            ++closesSent;
            sendCloseRequest(frame.winId());
        });
        listed.start();
        // The rows listed, and the close requests sent, when the program was told to quit.
        ListCells listAtQuit;
        int closesAtQuit = -1;
        const QObject quitWatch;
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &quitWatch, [&] {
            listAtQuit = cellsOf(list);
            closesAtQuit = closesSent;
        });

        // As in the program, only the main window's own close handler ends it.
        QApplication::setQuitOnLastWindowClosed(false);
        const auto restore = qScopeGuard([] { QApplication::setQuitOnLastWindowClosed(true); });
        QTimer::singleShot(0, &frame, [this] { pressStart(*m_window); });
        const int status = applicationloop::execUntilQuit(20s);

        QCOMPARE(status, 0);
        QCOMPARE(outcomes, QStringList{success});
        QCOMPARE(placedFiles(m_standin->journal(), Road::Placement), filesOfRows(listAtPress));
        QVERIFY2(shownWhenListed, "the handed-over document was listed in a window that had gone");
        QCOMPARE(listAtQuit, expected);
        QCOMPARE(closesAtQuit, 2);
        QVERIFY(!frame.isVisible());
    }
};

QTEST_MAIN(TestRunInputOnScreen)
#include "tst_runinput_onscreen.moc"
