// A later launch of the program while the main window is being closed. The launch is the
// program itself, started with one document as a file manager does; close requests reach the
// window through the X server as a window manager sends them, or, where the test must choose
// the very moment, through the window's own close. A launch that is told its documents were
// taken ends at once; they are then listed in a window that stays up, and only the next close
// request ends the program. Once the window has gone, a launch is not answered and runs with a
// window of its own.
#include "app/DocumentLaunch.h"
#include "platform/DocumentHandOver.h"
#include "platform/LocalSocketSingleInstance.h"
#include "tests/placement/RunFixture.h"
#include "tests/support/ApplicationLoop.h"
#include "tests/support/CloseRequest.h"
#include "tests/support/MacFixtures.h"
#include "tests/support/MinimalPdf.h"
#include "tests/support/OpeningWorkFakes.h"
#include "tests/support/PdfFixtures.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScriptingRecorder.h"
#include "tests/support/SlowPdfWorker.h"
#include "tests/support/StandinProcess.h"

#include <QApplication>
#include <QChildEvent>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

using namespace runfixture;
using namespace std::chrono_literals;

namespace {

const QString success = QStringLiteral("貼込みが終わりました。");
const QString placementScript = QStringLiteral("SetPDFCenterSCS5");

QStringList fileNames(const windows::PageListBox &list)
{
    QStringList names;
    for (int row = 0; row < list.listCount(); ++row)
        names << list.cell(row, PDFAnalyze::PageListCell::FileName);
    return names;
}

// Calls the function once, as soon as the running instance has answered a launch: its
// connection is closed right after the answer.
class AnswerWatch final : public QObject {
public:
    explicit AnswerWatch(std::function<void()> answered) : m_answered(std::move(answered)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            auto *socket = qobject_cast<QLocalSocket *>(static_cast<QChildEvent *>(event)->child());
            if (socket) {
                connect(socket, &QLocalSocket::disconnected, this, [this] {
                    if (m_answered)
                        std::exchange(m_answered, nullptr)();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_answered;
};

} // namespace

class TestLaunchCloseOnScreen : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_extra;
    // This test program is the running instance that later launches hand their documents to.
    std::unique_ptr<platform::LocalSocketSingleInstance> m_instance;
    // Whether the page list was busy when each launch's documents were handed over.
    QList<bool> m_listBusyAtHandOver;
    std::function<void()> m_onHandOver;
    std::unique_ptr<QProcess> m_launch;
    std::unique_ptr<StandinProcess> m_standin;
    int m_closesSent = 0;

    // What the test saw of the program's end.
    QStringList m_namesAtQuit;
    int m_closesAtQuit = -1;
    bool m_shownWhenListed = false;
    bool m_shownAfterListed = false;

    // The main window, made as at start-up and shown clear of the progress window.
    QMainWindow &showWindow()
    {
        QMainWindow &frame = ::Window1().qtWindow();
        frame.move(0, 0);
        frame.show();
        return frame;
    }

    void sendClose(const QMainWindow &frame)
    {
        ++m_closesSent;
        sendCloseRequest(frame.winId());
    }

    void launch(const QString &document)
    {
        m_launch = std::make_unique<QProcess>();
        m_launch->setProcessChannelMode(QProcess::ForwardedChannels);
        m_launch->start(QStringLiteral(PQ_PROGRAM_PATH), {document});
    }

    // A launch told that its documents were taken ends at once, with 0.
    [[nodiscard]] bool launchWasTold()
    {
        return m_launch &&
               QTest::qWaitFor([this] { return m_launch->state() == QProcess::NotRunning; },
                               10'000) &&
               m_launch->exitStatus() == QProcess::NormalExit && m_launch->exitCode() == 0;
    }

    // Once the list shows these files and is free, notes whether the window is up then and a
    // moment later, and sends the close request that should end the program.
    void closeAgainOnceListed(const QStringList &expected, QTimer &watch)
    {
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, this, [this, expected, &watch] {
            windows::PageListBox &list = ::Window1().ListBox1();
            if (fileNames(list) != expected || list.guard().busy())
                return;
            watch.stop();
            QMainWindow &frame = ::Window1().qtWindow();
            m_shownWhenListed = frame.isVisible();
            QTimer::singleShot(300, &frame, [this, &frame] {
                m_shownAfterListed = frame.isVisible();
                sendClose(frame);
            });
        });
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &watch, [this] {
            m_namesAtQuit = fileNames(::Window1().ListBox1());
            m_closesAtQuit = m_closesSent;
        });
        watch.start();
    }

    void checkListedInAWindowThatStayed(const QStringList &expected, int status)
    {
        QCOMPARE(status, 0);
        QVERIFY2(launchWasTold(), "the launch was not told that its document was taken");
        QVERIFY2(m_shownWhenListed, "the launch's document was listed in a window that had gone");
        QVERIFY(m_shownAfterListed);
        QCOMPARE(m_namesAtQuit, expected);
        QCOMPARE(m_closesAtQuit, 2);
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
        QVERIFY(m_dir.isValid());
        QVERIFY(writeMinimalPdf(m_dir.filePath(QStringLiteral("a.pdf")), 4));
        QVERIFY(writeMinimalPdf(m_dir.filePath(QStringLiteral("b.pdf")), 4));
        const QByteArray twoPages = pdffixtures::pdf(QList<QSizeF>(2, QSizeF(595, 842)));
        m_extra = m_dir.filePath(QStringLiteral("extra.pdf"));
        QVERIFY(macfixtures::writeFile(m_extra, twoPages));
        for (const char *name : {"slow one.pdf", "slow two.pdf", "slow three.pdf"})
            QVERIFY(macfixtures::writeFile(m_dir.filePath(QString::fromLatin1(name)), twoPages));
        // As in the program: only the main window's own close handler ends it.
        QApplication::setQuitOnLastWindowClosed(false);
        prepareQuietOpeningWork();
        startup::DocumentsMayOpen();
    }

    void init()
    {
        m_listBusyAtHandOver.clear();
        m_onHandOver = nullptr;
        m_closesSent = 0;
        m_namesAtQuit.clear();
        m_closesAtQuit = -1;
        m_shownWhenListed = m_shownAfterListed = false;
        m_instance =
            std::make_unique<platform::LocalSocketSingleInstance>(handover::instanceSocketPath());
        QVERIFY(m_instance->becomeRunningInstance([this](const QStringList &paths) {
            m_listBusyAtHandOver << (windows::window1Exists() &&
                                     ::Window1().ListBox1().guard().busy());
            if (m_onHandOver)
                m_onHandOver();
            startup::OpenHandedOverDocuments(paths);
        }));
        startup::TakeHandOversFrom(*m_instance);
    }

    void cleanup()
    {
        m_onHandOver = nullptr;
        if (m_launch && m_launch->state() != QProcess::NotRunning) {
            m_launch->kill();
            m_launch->waitForFinished();
        }
        m_launch.reset();
        // No launch's documents are left for the next test.
        QTRY_VERIFY(!startup::HandedOverDocumentsWaiting());
        startup::StopTakingHandOvers();
        m_instance.reset();
        // Input still on its way goes to this window, not to the next test's.
        QTest::qWait(300);
        windows::releaseWindow1();
        flushClosedWindows();
        slowpdfworker::stop();
        m_standin.reset();
    }

    // The window is asked to close while a run waits for InDesign, and then a launch hands a
    // document over: the run ends and shows its outcome, the window stays with the document
    // listed after the run's rows.
    void closeThenLaunchDuringRun()
    {
        QMainWindow *frame = nullptr;
        {
            const ScriptingRecorder opening;
            frame = &showWindow();
        }
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        windows::Window1 &window = ::Window1();
        window.x().setText(QStringLiteral("210"));
        window.y().setText(QStringLiteral("297"));
        choose(window.tanp());
        QStringList expected;
        for (const QString &name : {QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}) {
            for (int page = 1; page <= 4; ++page)
                addRow(window, name, m_dir.filePath(name), page, 4);
            expected << QStringList(4, name);
        }
        const int rowsAtPress = window.ListBox1().listCount();
        expected << QStringList(2, QStringLiteral("extra.pdf"));
        m_standin = std::make_unique<StandinProcess>(
            QStringList{QStringLiteral("--delay"), placementScript + QStringLiteral("=400")});
        QVERIFY(m_standin->start());

        const ForwardingScope scripting;
        const MessageRecorder messages;
        int placementsSent = 0;
        scripting->beforeScript = [&](const platform::ScriptRequest &request) {
            if (request.resourceName == placementScript && ++placementsSent == 2) {
                sendClose(*frame);
                launch(m_extra);
            }
        };
        int placementsAtHandOver = -1;
        m_onHandOver = [&] { placementsAtHandOver = placementsSent; };
        QTimer watch;
        closeAgainOnceListed(expected, watch);
        QTimer::singleShot(0, frame, [&window] { pressStart(window); });
        const int status = applicationloop::execUntilQuit(40s);

        QCOMPARE(messages.texts, QStringList{success});
        QCOMPARE(m_listBusyAtHandOver, QList<bool>{true});
        QVERIFY2(
            placementsAtHandOver >= 2 && placementsAtHandOver < rowsAtPress,
            qPrintable(QStringLiteral("handed over at placement %1").arg(placementsAtHandOver)));
        checkListedInAWindowThatStayed(expected, status);
    }

    // The same while files dropped on the list are being taken in.
    void closeThenLaunchDuringIntake()
    {
        const OpeningWorkFakes outside;
        slowpdfworker::use(slowpdfworker::Delays::opens(700ms, QStringLiteral("slow ")));
        QMainWindow &frame = showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        windows::Window1 &window = ::Window1();
        windows::PageListBox &list = window.ListBox1();
        QList<QUrl> dropped;
        QStringList expected;
        for (const char *name : {"slow one.pdf", "slow two.pdf", "slow three.pdf"}) {
            dropped << QUrl::fromLocalFile(m_dir.filePath(QString::fromLatin1(name)));
            expected << QStringList(2, QString::fromLatin1(name));
        }
        expected << QStringList(2, QStringLiteral("extra.pdf"));

        // Watches the intake from its own turns of the event loop.
        QTimer duringIntake;
        duringIntake.setInterval(5);
        connect(&duringIntake, &QTimer::timeout, this, [&] {
            if (!list.guard().busy())
                return;
            duringIntake.stop();
            sendClose(frame);
            launch(m_extra);
        });
        duringIntake.start();
        QTimer watch;
        closeAgainOnceListed(expected, watch);
        QTimer::singleShot(0, &frame, [&] { window.ListBox1_DropObject(list, dropped, 0); });
        const int status = applicationloop::execUntilQuit(40s);

        QCOMPARE(outside.messages.texts, QStringList());
        QCOMPARE(m_listBusyAtHandOver, QList<bool>{true});
        checkListedInAWindowThatStayed(expected, status);
    }

    // The window is closed right after a launch had its answer, before anything else runs: its
    // document was already queued, so the window stays for it.
    void closeRightAfterTheAnswer()
    {
        const OpeningWorkFakes outside;
        QMainWindow &frame = showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        bool closedAfterAnswer = false;
        AnswerWatch answered([&] {
            closedAfterAnswer = true;
            ++m_closesSent;
            frame.close();
        });
        m_instance->installEventFilter(&answered);
        const QStringList expected(2, QStringLiteral("extra.pdf"));
        QTimer watch;
        closeAgainOnceListed(expected, watch);
        QTimer::singleShot(0, &frame, [this] { launch(m_extra); });
        const int status = applicationloop::execUntilQuit(30s);

        QVERIFY(closedAfterAnswer);
        checkListedInAWindowThatStayed(expected, status);
    }

    // The program is too busy to answer a launch within its wait (InDesign takes its time with
    // a call), so the launch ends as if its document were taken. A close request that comes
    // before the event loop has read the launch's connection still finds the document.
    void closeAfterALaunchGaveUpWaiting()
    {
        const OpeningWorkFakes outside;
        QMainWindow &frame = showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const QStringList expected(2, QStringLiteral("extra.pdf"));
        QTimer watch;
        closeAgainOnceListed(expected, watch);
        QTimer::singleShot(0, &frame, [this, &frame] {
            launch(m_extra);
            // Busy: no turn of the event loop until the launch has given up and ended.
            m_launch->waitForFinished(20'000);
            ++m_closesSent;
            frame.close();
        });
        const int status = applicationloop::execUntilQuit(40s);

        checkListedInAWindowThatStayed(expected, status);
    }

    // Once the window has gone the program takes no more documents: a launch then runs with a
    // window of its own and takes its document in there.
    void launchAfterTheWindowHasGone()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool finds the launch's window");
        m_standin = std::make_unique<StandinProcess>();
        QVERIFY(m_standin->start());
        QMainWindow *frame = nullptr;
        {
            const ScriptingRecorder opening;
            frame = &showWindow();
        }
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        QTimer::singleShot(0, frame, [this, frame] { sendClose(*frame); });
        QCOMPARE(applicationloop::execUntilQuit(20s), 0);
        QVERIFY(!frame->isVisible());

        launch(m_extra);
        QVERIFY(m_launch->waitForStarted());
        const QString pid = QString::number(m_launch->processId());
        // Its own window, on screen.
        const auto windowShown = [&pid] {
            QProcess search;
            search.setStandardOutputFile(QProcess::nullDevice());
            search.start(QStringLiteral("xdotool"),
                         {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                          QStringLiteral("--pid"), pid});
            return search.waitForFinished() && search.exitCode() == 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(windowShown(), 15'000);
        // The document's open-document event: InDesign is brought forward, and once the file is
        // listed asked for its version. Only the launch talks to the stand-in.
        const auto documentTakenIn = [this] {
            QStringList names;
            for (const QJsonObject &line : m_standin->journal())
                names << line.value(line.contains(u"event") ? u"event" : u"script").toString();
            const qsizetype activated = names.indexOf(QStringLiteral("activate"));
            return activated >= 0 && names.indexOf(QStringLiteral("getd"), activated) > activated;
        };
        QTRY_VERIFY_WITH_TIMEOUT(documentTakenIn(), 15'000);
        QCOMPARE(m_launch->state(), QProcess::Running);
        QCOMPARE(m_listBusyAtHandOver, QList<bool>());
        QCOMPARE(::Window1().ListBox1().listCount(), 0);
    }
};

QTEST_MAIN(TestLaunchCloseOnScreen)
#include "tst_launchclose_onscreen.moc"
