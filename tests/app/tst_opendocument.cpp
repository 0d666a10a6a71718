// Documents opened from the desktop: the open-document event of the application object, and
// the documents of the command line and of later launches that reach it.
#include "app/Class1.h"
#include "app/DocumentLaunch.h"
#include "mainwindow/PageListBox.h"
#include "mainwindow/Window1.h"
#include "platform/DocumentHandOver.h"
#include "platform/LocalSocketScripting.h"
#include "platform/LocalSocketSingleInstance.h"
#include "platform/MessageBox.h"
#include "tests/support/MacFixtures.h"
#include "tests/support/OpeningWorkFakes.h"
#include "tests/support/PdfFixtures.h"
#include "tests/support/SlowPdfWorker.h"
#include "tests/support/StandinProcess.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

using namespace std::chrono_literals;

namespace {

// This is the text expected whenever a document is refused, including files that cannot be read at
// all.
const QString refusal = QStringLiteral("PDFもしくはEPSファイル以外は取り扱えません。");

// Fills total bytes with 'x' and overwrites them from the 0-based offset, which keeps the length
// at 400; for example, markerAt(251, "%!PS-") puts '%' at index 251, which is byte 252 counted
// from 1.
QByteArray markerAt(qsizetype offset, const QByteArray &marker, qsizetype total = 400)
{
    QByteArray bytes(total, 'x');
    bytes.replace(offset, marker.size(), marker);
    return bytes;
}

// Notes each message with the scripts that had run when it came.
class OrderedMessageBox final : public platform::MessageBox {
public:
    OrderedMessageBox(QStringList &log, const ScriptingRecorder &scripting)
        : m_log(log), m_scripting(scripting)
    {
    }
    // Prefixes each message with the comma-joined scripts already run, so "activate:" followed by
    // the text shows that the refusal came after activate.
    void show(const QString &text) override
    {
        m_log << m_scripting.scripts().join(u',') + u':' + text;
    }

private:
    QStringList &m_log;
    const ScriptingRecorder &m_scripting;
};

// Notes the cursor over a window whenever a message comes.
class ShapeNotingMessageBox final : public platform::MessageBox {
public:
    ShapeNotingMessageBox(const QWidget &window, QList<Qt::CursorShape> &shapes)
        : m_window(window), m_shapes(shapes)
    {
    }
    // Records the cursor at the moment the message appears, so the busy shape during the message
    // can be told apart from the shape left afterwards.
    void show(const QString &) override { m_shapes << m_window.cursor().shape(); }

private:
    const QWidget &m_window;
    QList<Qt::CursorShape> &m_shapes;
};

} // namespace

class TestOpenDocument : public QObject {
    Q_OBJECT

    // Made afresh for every test: a test may put its own message box in place.
    std::unique_ptr<OpeningWorkFakes> m_fakes;
    // Valid only between init and cleanup, because m_fakes is empty outside them.
    OpeningWorkFakes &outside() { return *m_fakes; }
    QTemporaryDir m_dir;

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        // An empty string stands for a failed write, and callers then fail in their own checks.
        return macfixtures::writeFile(path, bytes) ? path : QString();
    }

    windows::PageListBox &list() { return Window1().ListBox1(); }

    // Reads one column from top to bottom; here column 0 holds the row number, column 1 the file
    // name and column 2 the full path.
    QStringList column(int cell)
    {
        QStringList cells;
        for (int row = 0; row < list().listCount(); ++row)
            cells << list().cell(row, cell);
        return cells;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void init()
    {
        m_fakes = std::make_unique<OpeningWorkFakes>();
        // The main window is made before the fakes' records are cleared, so anything recorded
        // while it is being made is dropped.
        static_cast<void>(Window1());
        outside().scripting.calls.clear();
        outside().scripting.events.clear();
        outside().messages.texts.clear();
    }

    void cleanup()
    {
        // Releases the window while the fakes it was made with still exist.
        windows::releaseWindow1();
        m_fakes.reset();
    }

    // A document refused at the first look ends the list work early; the busy cursor shown
    // over the main window meanwhile goes with it.
    void refusedDocumentLeavesTheUsualCursor()
    {
        QWidget &window = *list().window();
        QList<Qt::CursorShape> seen;
        platform::setMessageBox(std::make_unique<ShapeNotingMessageBox>(window, seen));
        App().Event_OpenDocument(QFileInfo(file(QStringLiteral("note.txt"), "hello")));
        // Exactly one message, shown under the busy cursor; afterwards the arrow is back and the
        // list guard is free.
        QCOMPARE(seen, QList<Qt::CursorShape>{Qt::BusyCursor});
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!list().guard().busy());
    }

    void openDocument_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("macType");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("accepted");

        // An empty type means no AppleDouble companion file is written.
        const QByteArray none;
        const QByteArray pdf = pdffixtures::pdf(QList<QSizeF>(3, QSizeF(595, 842)));
        QTest::newRow("PDF") << "three.pdf" << pdf << none << 3 << true;
        QTest::newRow("EPS") << "logo.eps" << QByteArray("%!PS-Adobe-3.0 EPSF-3.0") << none << 1
                             << true;
        QTest::newRow("EPS after a preview header")
            << "preview.eps" << markerAt(30, "%!PS-Adobe") << none << 1 << true;
        // Together with the next row, this marks the limit: a marker that starts at 0-based index
        // 251 is accepted, and one at 252 is refused.
        QTest::newRow("marker at byte 252, counted from 1")
            << "edge.eps" << markerAt(251, "%!PS-") << none << 1 << true;
        QTest::newRow("marker at byte 253, counted from 1")
            << "cut.eps" << markerAt(252, "%!PS-") << none << 0 << false;
        // The Finder type alone does not make an EPS: without the marker in the bytes, the file is
        // refused.
        QTest::newRow("file type EPSF without the text")
            << "typed" << QByteArray("binary") << QByteArray("EPSF") << 0 << false;
        QTest::newRow("text file") << "note.txt" << QByteArray("hello") << none << 0 << false;
        QTest::newRow("empty file") << "empty.pdf" << QByteArray() << none << 0 << false;
        // A bare "%PDF" is refused, while the first 100 bytes of a real PDF, in the next row, pass
        // the check.
        QTest::newRow("four bytes") << "short.pdf" << QByteArray("%PDF") << none << 0 << false;
        // Passes the check, but the movie facility cannot open it: no rows, no message.
        QTest::newRow("damaged PDF") << "damaged.pdf" << pdf.left(100) << none << 0 << true;
    }
    void openDocument()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, macType);
        QFETCH(int, rows);
        QFETCH(bool, accepted);
        const QString path = file(name, bytes);
        // Writes the type into a "._" AppleDouble file beside the document, with entry 9 carrying
        // the Finder info.
        if (!macType.isEmpty())
            QVERIFY(macfixtures::writeFile(
                m_dir.filePath(QStringLiteral("._") + name),
                macfixtures::appleDouble({{9, macfixtures::finderInfo(macType)}})));
        QStringList log;
        platform::setMessageBox(std::make_unique<OrderedMessageBox>(log, outside().scripting));
        App().Event_OpenDocument(QFileInfo(path));

        QCOMPARE(list().listCount(), rows);
        // Activate is sent for every file, accepted or refused, and always without parameters.
        QCOMPARE(outside().scripting.scripts(), QStringList{"activate"});
        QVERIFY(outside().scripting.calls.first().parameters.empty());
        // The probe runs only for an accepted file, and the refusal comes after activate.
        QCOMPARE(outside().scripting.events.size(), accepted ? 1 : 0);
        QCOMPARE(log, accepted ? QStringList() : QStringList{"activate:" + refusal});
        // The page count reads "--" whenever nothing was listed, including for the damaged PDF
        // that was accepted without rows.
        QCOMPARE(Window1().PageNum().text(),
                 accepted && rows > 0 ? QStringLiteral("登録頁数：") + QString::number(rows)
                                      : QStringLiteral("登録頁数：--"));
        // Every listed row keeps the exact path that was given to the event.
        for (int row = 0; row < rows; ++row)
            QCOMPARE(list().cell(row, 2), path);
    }

    void refusesWhatCannotBeRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("removed before the event") << "removed";
        QTest::newRow("folder") << "folder";
        QTest::newRow("link to nowhere") << "dangling";
    }
    void refusesWhatCannotBeRead()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("document.pdf"));
        QFileInfo document(path);
        // The QFileInfo is taken while the file exists, and the file is then removed before the
        // event sees it.
        if (kind == QLatin1String("removed")) {
            QVERIFY(macfixtures::writeFile(path, "%PDF-1.4"));
            document = QFileInfo(path);
            QVERIFY(document.exists());
            QVERIFY(QFile::remove(path));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("document.pdf")));
        } else if (kind == QLatin1String("dangling")) {
            // A symbolic link whose target, gone.pdf, was never written.
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.pdf")), path));
        }
        // Every kind ends the same way: activate, then the refusal, and no rows.
        App().Event_OpenDocument(document);
        QCOMPARE(outside().messages.texts, QStringList{refusal});
        QCOMPARE(outside().scripting.scripts(), QStringList{"activate"});
        QCOMPARE(list().listCount(), 0);
    }

    void againstTheStandin_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("journal");
        QTest::newRow("accepted") << QByteArray("%!PS-Adobe") << QStringList{"activate", "getd"};
        QTest::newRow("refused") << QByteArray("plain text") << QStringList{"activate"};
    }
    void againstTheStandin()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, journal);
        StandinProcess standin({QStringLiteral("--version"), QStringLiteral("7.0")});
        QVERIFY(standin.start());
        platform::setScriptingComponent(
            std::make_unique<platform::LocalSocketScripting>(QStringLiteral("InDn"), 2000ms));
        App().Event_OpenDocument(QFileInfo(file(QStringLiteral("standin.eps"), bytes)));
        platform::setScriptingComponent(nullptr);
        QStringList calls;
        for (const QJsonObject &entry : standin.journal())
            calls << entry.value("event").toString() + entry.value("script").toString();
        QCOMPARE(calls, journal);
    }

    void documentPathsFromArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("absolute") << QStringList{"/data/a.pdf"} << QStringList{"/data/a.pdf"};
        QTest::newRow("relative") << QStringList{"jobs/a b.pdf"}
                                  << QStringList{"/work/dir/jobs/a b.pdf"};
        // A percent-encoded file URL is decoded into a local path, including the non-ASCII name
        // and the space.
        QTest::newRow("file URL") << QStringList{"file:///data/%E8%A6%8B%20a.pdf"}
                                  << QStringList{"/data/見 a.pdf"};
        // A relative path is joined to the working folder without resolving "..".
        QTest::newRow("link path kept")
            << QStringList{"../up/link.pdf"} << QStringList{"/work/dir/../up/link.pdf"};
        // An empty argument yields no path at all, not the working folder.
        QTest::newRow("empty argument") << QStringList{""} << QStringList();
        QTest::newRow("line break")
            << QStringList{"two\nlines.pdf"} << QStringList{"/work/dir/two\nlines.pdf"};
    }
    void documentPathsFromArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, paths);
        // The working folder is passed in, so the results do not depend on where the test runs.
        QCOMPARE(startup::documentPaths(arguments, QStringLiteral("/work/dir")), paths);
    }

    // Documents wait for the start-up; then each becomes one open-document event from the
    // event loop, and a later launch's documents bring the main window forward. Those count as
    // waiting from the moment they are handed over until they are listed.
    void documentsWaitForTheStartUp()
    {
        const QString eps = file(QStringLiteral("launch.eps"), "%!PS-");
        const QString text = file(QStringLiteral("launch.txt"), "text");
        // Queued before DocumentsMayOpen, so nothing may be listed yet.
        startup::OpenDocuments({eps, text});
        QTest::qWait(50);
        QCOMPARE(list().listCount(), 0);
        startup::DocumentsMayOpen();
        // Still nothing right after DocumentsMayOpen, because the events come from the event loop
        // and not from inside the call.
        QCOMPARE(list().listCount(), 0);
        QTRY_COMPARE(list().listCount(), 1);
        QTRY_COMPARE(outside().messages.texts, QStringList{refusal});
        // Each of the two documents, the accepted one and the refused one, brought its own
        // activate.
        QCOMPARE(outside().scripting.scripts(), QStringList({"activate", "activate"}));

        // Hiding the window first lets the check below show that the handed-over document brought
        // it back.
        Window1().qtWindow().hide();
        startup::OpenHandedOverDocuments({eps});
        // The document counts as waiting straight after the hand-over, before the event loop has
        // listed it.
        QVERIFY(startup::HandedOverDocumentsWaiting());
        QTRY_COMPARE(list().listCount(), 2);
        QVERIFY(Window1().qtWindow().isVisible());
        QVERIFY(!startup::HandedOverDocumentsWaiting());
        // The page count is 2 because the same EPS is now listed twice, once from the start-up and
        // once from the hand-over.
        QCOMPARE(Window1().PageNum().text(), QStringLiteral("登録頁数：2"));
    }

    // A launch's documents that arrive while a modal box waits for the operator are taken
    // once it has closed, not inside the handler that shows it.
    void handOverWaitsForAModalBox()
    {
        startup::DocumentsMayOpen();
        const QString eps = file(QStringLiteral("during box.eps"), "%!PS-");
        // The real box, not the recorder.
        platform::setMessageBox(nullptr);
        int rowsWhileBoxUp = -1;
        // Hands the document over from inside the event loop that the modal box runs, then reads
        // the list 100 ms later while the box is still up before rejecting it.
        QTimer::singleShot(0, this, [&] {
            startup::OpenHandedOverDocuments({eps});
            QTimer::singleShot(100, this, [&] {
                rowsWhileBoxUp = list().listCount();
                if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    box->reject();
            });
        });
        // Blocks in the box's own loop until the timer above rejects it.
        platform::showMessage(QStringLiteral("box"));
        // Nothing was listed while the box was up; the document arrives only after the box has
        // closed.
        QCOMPARE(rowsWhileBoxUp, 0);
        QTRY_COMPARE(list().listCount(), 1);
    }

    // One launch's documents are one intake: a later launch's documents, handed over while
    // the first's are being taken in, come after all of them.
    void laterHandOverWaitsForTheOneUnderWay()
    {
        // Each file of the first launch takes a while to open.
        slowpdfworker::use(slowpdfworker::Delays::opens(600ms, QStringLiteral("slow ")));
        // Stops the slow worker on every way out of this test, including a failed check.
        const auto realWorker = qScopeGuard([] { slowpdfworker::stop(); });
        const QByteArray page = pdffixtures::pdf({QSizeF(595, 842)});
        const QStringList first{file(QStringLiteral("slow A1.pdf"), page),
                                file(QStringLiteral("slow A2.pdf"), page),
                                file(QStringLiteral("slow A3.pdf"), page)};
        const QStringList second{file(QStringLiteral("B1.pdf"), page)};
        startup::DocumentsMayOpen();

        const QString socketPath = handover::instanceSocketPath();
        QFile::remove(socketPath);
        platform::LocalSocketSingleInstance running(socketPath);
        int rowsWhenSecondCame = -1;
        bool listBusyWhenSecondCame = false;
        // Notes the list state only when the second launch's paths arrive, then passes every
        // hand-over on to the same open call used for real launches.
        QVERIFY(running.becomeRunningInstance([&](const QStringList &paths) {
            if (paths == second) {
                rowsWhenSecondCame = list().listCount();
                listBusyWhenSecondCame = list().guard().busy();
            }
            startup::OpenHandedOverDocuments(paths);
        }));

        // Later launches, each in a thread of its own as in a process of its own; the second
        // starts once the first's documents are being taken in. The intake turns the event
        // loop while it waits for the PDF worker, so only a timer sees it under way.
        std::atomic<bool> firstHandedOver = false;
        std::atomic<bool> secondHandedOver = false;
        const auto launch = [&socketPath](const QStringList &paths, std::atomic<bool> &done) {
            return std::unique_ptr<QThread>(QThread::create([&socketPath, paths, &done] {
                // Each thread makes its own instance on the same socket path and records whether
                // its hand-over succeeded.
                done = platform::LocalSocketSingleInstance(socketPath).handOver(paths);
            }));
        };
        const std::unique_ptr<QThread> firstLaunch = launch(first, firstHandedOver);
        const std::unique_ptr<QThread> secondLaunch = launch(second, secondHandedOver);
        QTimer watch;
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, this, [&] {
            // Waiting until the first intake is busy but has listed fewer than three files makes
            // the second hand-over land in the middle of that intake.
            if (list().guard().busy() && list().listCount() < first.size()) {
                watch.stop();
                secondLaunch->start();
            }
        });
        watch.start();
        firstLaunch->start();

        QStringList expected;
        for (const QString &path : first + second)
            expected << QFileInfo(path).fileName();
        // Both launch threads must finish within ten seconds before their results are read.
        QTRY_VERIFY_WITH_TIMEOUT(firstLaunch->isFinished() && secondLaunch->isFinished(), 10'000);
        QVERIFY(firstHandedOver);
        QVERIFY(secondHandedOver);
        // File names appear in hand-over order: the three slow files first, then B1.
        QTRY_COMPARE_WITH_TIMEOUT(column(1), expected, 15'000);
        // Shows that the second launch really arrived mid-intake; without this, the expected order
        // could come about with no waiting at all.
        QVERIFY2(listBusyWhenSecondCame && rowsWhenSecondCame < first.size(),
                 qPrintable(QString::number(rowsWhenSecondCame)));
        // After a short pause the list is checked again, so a late arrival or reordering would be
        // caught.
        QTest::qWait(100);
        QCOMPARE(column(1), expected);
        // Column 0 numbers the rows 0001 to 0004 straight across both intakes.
        QCOMPARE(column(0), QStringList({"0001", "0002", "0003", "0004"}));
    }
};

QTEST_MAIN(TestOpenDocument)
#include "tst_opendocument.moc"
