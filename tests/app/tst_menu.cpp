/*
 * Checks the one menu bar that every window shares. A test brings a chosen window to the front
 * with bringForward, presses a Ctrl key on it, and records which actions fire through their
 * triggered signals. Other tests check the order of the two menus and the edit items, that Menu()
 * keeps returning the same object until releaseMenu, and that the quit item ends the event loop
 * with 0. cleanup closes every window after each test, so the next test starts with none.
 */
#include "app/Menu.h"
#include "mainwindow/Window1.h"
#include "placement/Window3.h"
#include "tests/support/OpeningWorkFakes.h"
#include "tests/support/WindowCleanup.h"
#include "update/UpdateWin.h"
#include "update/Window2.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

// Shows the window named, brings it in front and answers it.
QWidget *bringForward(const QString &name, windows::Window1 &main)
{
    // The main window is the default, which covers the name "main" and any name not matched below.
    QWidget *window = &main.qtWindow();
    if (name == QLatin1String("about")) {
        window = &Window2();
    } else if (name == QLatin1String("new version")) {
        window = &UpdateWin();
    } else if (name == QLatin1String("progress")) {
        // Only the progress window gets an explicit show before it is activated.
        window = &Window3();
        window->show();
    }
    window->activateWindow();
    return window;
}

} // namespace

class TestMenu : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeEveryWindow(); }

    // One bar serves every window: its shortcuts work whichever window is in front, and the
    // editing items, never enabled, take no key.
    void shortcutsFromEveryWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("item");
        for (const char *window : {"main", "about", "new version", "progress"}) {
            QTest::addRow("%s Ctrl+Q", window) << window << int(Qt::Key_Q) << "FileQuit";
            QTest::addRow("%s Ctrl+R", window) << window << int(Qt::Key_R) << "upchk";
            // An empty item makes the check below expect that no action was triggered at all.
            QTest::addRow("%s Ctrl+X", window) << window << int(Qt::Key_X) << "";
        }
    }
    void shortcutsFromEveryWindow()
    {
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(QString, item);
        const OpeningWorkFakes outside;
        windows::Window1 main;
        main.open();
        QStringList chosen;
        // Every action under the bar is watched, so a key that reached the wrong item would show
        // up as an extra or different name.
        for (QAction *action : Menu().findChildren<QAction *>())
            connect(action, &QAction::triggered, this,
                    [&chosen, action] { chosen << action->objectName(); });

        QWidget *front = bringForward(window, main);
        QVERIFY(QTest::qWaitForWindowActive(front));
        // The key goes to the front window's own handle, so the shortcut has to resolve from
        // whichever window is active.
        QTest::keyClick(front->windowHandle(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(chosen, item.isEmpty() ? QStringList() : QStringList{item});
    }

    void menusAndOrder()
    {
        const QList<QAction *> titles = Menu().actions();
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles[0]->menu()->objectName(), QStringLiteral("UntitledMenu2"));
        QCOMPARE(titles[0]->text(), QStringLiteral("ファイル"));
        QCOMPARE(titles[1]->menu()->objectName(), QStringLiteral("UntitledMenu0"));
        QCOMPARE(titles[1]->text(), QStringLiteral("編集"));
        QStringList editOrder;
        for (const QAction *item : titles[1]->menu()->actions())
            editOrder << item->objectName();
        QCOMPARE(editOrder, QStringList({"EditUndo", "UntitledMenu1", "EditCut", "EditCopy",
                                         "EditPaste", "EditClear", "upchk", "info"}));
    }

    void oneSharedBar()
    {
        menus::Menu *first = &Menu();
        QCOMPARE(&Menu(), first);
        QVERIFY(menus::menuExists());
        menus::releaseMenu();
        QVERIFY(!menus::menuExists());
    }

    void quitItemEndsEventLoopWithZero()
    {
        // Closing windows does not end the loop here, so only the quit item can end it.
        QApplication::setQuitOnLastWindowClosed(false);
        QAction *quit = Menu().item(QStringLiteral("FileQuit"));
        QTimer::singleShot(0, quit, &QAction::trigger);
        // If the quit item does nothing, the loop ends with 3 after five seconds, and the
        // comparison fails instead of hanging.
        QTimer::singleShot(5000, this, [] { QCoreApplication::exit(3); });
        QCOMPARE(QApplication::exec(), 0);
    }
};

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
