// A close request that reaches the main window through the X server while files are being
// taken into the page list. The PDF worker is made slow to open each file, so the intake lasts
// seconds and turns the event loop while it waits; the request is sent once the first file is
// listed. The window stays up until every file is listed, and the program quits then.
#include "app/DocumentLaunch.h"
#include "mainwindow/PageListBox.h"
#include "mainwindow/Window1.h"
#include "tests/support/ApplicationLoop.h"
#include "tests/support/CloseRequest.h"
#include "tests/support/MacFixtures.h"
#include "tests/support/OpeningWorkFakes.h"
#include "tests/support/PdfFixtures.h"
#include "tests/support/SlowPdfWorker.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

using namespace std::chrono_literals;

namespace {

enum class Intake { Drop, HandOver };

constexpr int pagesPerFile = 2;

} // namespace

Q_DECLARE_METATYPE(Intake)

class TestIntakeCloseOnScreen : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QStringList m_files;
    // The opening work and the intake's calls to InDesign are answered here; so are messages.
    std::unique_ptr<OpeningWorkFakes> m_outside;

    QStringList fileNames(const windows::PageListBox &list) const
    {
        QStringList names;
        for (int row = 0; row < list.listCount(); ++row)
            names << list.cell(row, PDFAnalyze::PageListCell::FileName);
        return names;
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
        QVERIFY(m_dir.isValid());
        const QByteArray pdf = pdffixtures::pdf(QList<QSizeF>(pagesPerFile, QSizeF(595, 842)));
        for (const char *name : {"one.pdf", "two.pdf", "three.pdf"}) {
            m_files << m_dir.filePath(QString::fromLatin1(name));
            QVERIFY(macfixtures::writeFile(m_files.last(), pdf));
        }
        // As in the program: only the main window's own close handler ends it.
        QApplication::setQuitOnLastWindowClosed(false);
        m_outside = std::make_unique<OpeningWorkFakes>();
        startup::DocumentsMayOpen();
    }

    void cleanupTestCase() { m_outside.reset(); }

    void init()
    {
        slowpdfworker::use(slowpdfworker::Delays::opens(500ms));
        QMainWindow &frame = ::Window1().qtWindow();
        frame.move(0, 0);
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        m_outside->messages.texts.clear();
    }

    void cleanup()
    {
        windows::releaseWindow1();
        slowpdfworker::stop();
    }

    void closeRequestDuringIntake_data()
    {
        QTest::addColumn<Intake>("intake");
        QTest::newRow("drop") << Intake::Drop;
        QTest::newRow("hand-over") << Intake::HandOver;
    }
    void closeRequestDuringIntake()
    {
        QFETCH(Intake, intake);
        windows::Window1 &window = ::Window1();
        QMainWindow &frame = window.qtWindow();
        windows::PageListBox &list = window.ListBox1();
        const int allRows = int(m_files.size()) * pagesPerFile;

        // QCoreApplication::exit() ends every running event loop: the intake runs inside this
        // one, which tells whether the program had been asked to quit while it went on.
        QEventLoop intakeLoop;
        int rowsAtRequest = -1;
        // The rows listed when the window was first seen gone or the program told to quit.
        int rowsWhenEnded = -1;
        // Watches the intake from its own turns of the event loop.
        QTimer watch;
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!list.guard().busy())
                return;
            if (rowsWhenEnded < 0 && (!frame.isVisible() || !intakeLoop.isRunning()))
                rowsWhenEnded = list.listCount();
            // The first file is listed; the others wait for their slow opens.
            if (rowsAtRequest < 0 && list.listCount() > 0) {
                rowsAtRequest = list.listCount();
                sendCloseRequest(frame.winId());
            }
        });
        bool shownAtLastRow = false;
        bool runningAtLastRow = false;
        connect(list.model(), &QAbstractItemModel::rowsInserted, &watch, [&] {
            if (list.listCount() == allRows) {
                shownAtLastRow = frame.isVisible();
                runningAtLastRow = intakeLoop.isRunning();
            }
        });
        watch.start();

        int intakeLoopStatus = -1;
        QTimer::singleShot(0, &frame, [&] {
            QTimer::singleShot(0, &intakeLoop, [&] {
                if (intake == Intake::Drop) {
                    QList<QUrl> urls;
                    for (const QString &file : std::as_const(m_files))
                        urls << QUrl::fromLocalFile(file);
                    window.ListBox1_DropObject(list, urls, 0);
                } else {
                    startup::OpenHandedOverDocuments(m_files);
                }
            });
            intakeLoopStatus = intakeLoop.exec();
        });
        // The application's own loop, as in the program.
        const int status = applicationloop::execUntilQuit(30s);
        watch.stop();

        QVERIFY2(rowsAtRequest > 0 && rowsAtRequest < allRows,
                 qPrintable(QStringLiteral("close request sent at %1 rows").arg(rowsAtRequest)));
        QVERIFY2(rowsWhenEnded < 0,
                 qPrintable(QStringLiteral("the main window went, or the program was told to "
                                           "quit, with %1 rows listed")
                                .arg(rowsWhenEnded)));
        QVERIFY2(shownAtLastRow, "the main window went before the last file was listed");
        QVERIFY2(runningAtLastRow, "the program was told to quit before the last file was listed");
        QStringList expected;
        for (const QString &file : std::as_const(m_files))
            expected << QStringList(pagesPerFile, QFileInfo(file).fileName());
        QCOMPARE(fileNames(list), expected);
        QCOMPARE(window.PageNum().text(), QStringLiteral("登録頁数：%1").arg(allRows));
        QCOMPARE(m_outside->messages.texts, QStringList());
        QCOMPARE(intakeLoopStatus, 0);
        QCOMPARE(status, 0);
        QVERIFY2(!frame.isVisible(), "the close request was not taken after the intake");
    }
};

QTEST_MAIN(TestIntakeCloseOnScreen)
#include "tst_intakeclose_onscreen.moc"
