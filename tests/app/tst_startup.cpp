#include "app/Class1.h"
#include "app/FileTypeRegistry.h"
#include "app/Menu.h"
#include "app/Startup.h"
#include "mainwindow/Window1.h"
#include "tests/support/OpeningWorkFakes.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

// The whole life of the program, step by step, in one application: each step is checked
// against what the earlier steps must have done and the later ones must not yet have done.
class TestStartup : public QObject {
    Q_OBJECT

    // The window's opening work probes InDesign and checks for updates.
    std::unique_ptr<OpeningWorkFakes> m_outside;

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        m_outside = std::make_unique<OpeningWorkFakes>(false);
    }

    void startAndEndOrder()
    {
        QVERIFY(!appExists());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, static_cast<void>(App()));

        startup::InitFileTypes();
        QCOMPARE(filetyperegistry::registeredNames().size(), 3);
        QVERIFY(!appExists());
        QVERIFY(!menus::menuExists());

        startup::NewAppInstance();
        QVERIFY(appExists());
        QVERIFY(menus::menuExists());
        QCOMPARE(App().menuBar(), &Menu());
        QVERIFY(!windows::window1Exists());

        startup::ApplicationAddMenuHandlers();
        QVERIFY(!windows::window1Exists());

        startup::MakeDefaultView();
        QVERIFY(windows::window1Exists());
        // Shown and opened before the event loop has handled anything.
        QVERIFY(Window1().qtWindow().isVisible());
        QCOMPARE(Window1().width(), 405);
        QCOMPARE(Window1().height(), 500);
        QCOMPARE(Window1().qtWindow().menuWidget(), &Menu());

        startup::End();
        QVERIFY(!windows::window1Exists());
        QVERIFY(filetyperegistry::registeredNames().isEmpty());
        QVERIFY(!menus::menuExists());
        QCOMPARE(App().menuBar(), nullptr);
    }

    void versionNumbers()
    {
        QCOMPARE(App().majorVersion(), 1);
        QCOMPARE(App().minorVersion(), 3);
        QCOMPARE(App().bugVersion(), 2);
        QCOMPARE(App().longVersion(), QStringLiteral("1.3.2"));
    }

    void closingMainWindowQuitsWithZero()
    {
        startup::Startup();
        QTimer::singleShot(0, &Window1().qtWindow(), &QWidget::close);
        QTimer::singleShot(5000, this, [] { QCoreApplication::exit(3); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!Window1().qtWindow().isVisible());
        startup::End();
    }

    void quitItemQuitsWithZero()
    {
        startup::Startup();
        QTimer::singleShot(0, Menu().item(QStringLiteral("FileQuit")), &QAction::trigger);
        QTimer::singleShot(5000, this, [] { QCoreApplication::exit(3); });
        QCOMPARE(QApplication::exec(), 0);
        startup::End();
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
