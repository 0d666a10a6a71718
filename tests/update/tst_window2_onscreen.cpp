// The about window on a real X server: the window system's request to close the main window
// ends the program, whether or not the about window is open.

#include "tests/support/CloseRequest.h"
#include "tests/support/OpeningWorkFakes.h"
#include "tests/support/WindowCleanup.h"

#include "mainwindow/Window1.h"
#include "update/MenuActions.h"
#include "update/Window2.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

class TestWindow2OnScreen : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeEveryWindow(); }

    void closingTheMainWindowQuits_data()
    {
        QTest::addColumn<bool>("aboutOpen");
        QTest::newRow("about window open") << true;
        QTest::newRow("main window alone") << false;
    }
    void closingTheMainWindowQuits()
    {
        QFETCH(bool, aboutOpen);
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server");
        const OpeningWorkFakes outside;
        windows::Window1 main;
        main.open();
        QMainWindow &frame = main.qtWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        if (aboutOpen) {
            QCOMPARE(update::infoAction(), false);
            QVERIFY(QTest::qWaitForWindowExposed(&Window2()));
        }

        QTimer::singleShot(0, &frame, [&frame] { sendCloseRequest(frame.winId()); });
        // A refused request leaves the program running: the test ends it with another status.
        QTimer::singleShot(5s, &frame, [] { QCoreApplication::exit(3); });
        QCOMPARE(QApplication::exec(), 0);
    }
};

QTEST_MAIN(TestWindow2OnScreen)
#include "tst_window2_onscreen.moc"
