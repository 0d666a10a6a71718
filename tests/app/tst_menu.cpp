#include "app/Menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

class TestMenu : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { menus::releaseMenu(); }

    void items_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("autoEnable");
        const int plain = QAction::NoRole;
        QTest::newRow("quit") << "UntitledMenu2"
                              << "FileQuit" << int(QAction::QuitRole) << "終了"
                              << "Ctrl+Q" << true;
        QTest::newRow("undo") << "UntitledMenu0"
                              << "EditUndo" << plain << "取り消し"
                              << "Ctrl+Z" << false;
        QTest::newRow("separator") << "UntitledMenu0"
                                   << "UntitledMenu1" << plain << "-"
                                   << "" << false;
        QTest::newRow("cut") << "UntitledMenu0"
                             << "EditCut" << plain << "カット"
                             << "Ctrl+X" << false;
        QTest::newRow("copy") << "UntitledMenu0"
                              << "EditCopy" << plain << "コピー"
                              << "Ctrl+C" << false;
        QTest::newRow("paste") << "UntitledMenu0"
                               << "EditPaste" << plain << "ペースト"
                               << "Ctrl+V" << false;
        QTest::newRow("clear") << "UntitledMenu0"
                               << "EditClear" << plain << "クリア"
                               << "" << false;
        QTest::newRow("update check") << "UntitledMenu0"
                                      << "upchk" << plain << "アップデートチェック"
                                      << "Ctrl+R" << true;
        QTest::newRow("about") << "UntitledMenu0"
                               << "info" << int(QAction::AboutRole) << "PDFQuorvelについて"
                               << "" << false;
    }
    void items()
    {
        QFETCH(QString, menu);
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(bool, autoEnable);
        const QAction *item = Menu().item(name);
        QVERIFY(item);
        QVERIFY(Menu().menu(menu)->actions().contains(item));
        QCOMPARE(int(item->menuRole()), role);
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->shortcut().toString(), shortcut);
        QCOMPARE(item->property(menus::autoEnableProperty).toBool(), autoEnable);
        QCOMPARE(item->isEnabled(), autoEnable);
        QCOMPARE(item->isSeparator(), name == QLatin1String("UntitledMenu1"));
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
        QApplication::setQuitOnLastWindowClosed(false);
        QAction *quit = Menu().item(QStringLiteral("FileQuit"));
        QTimer::singleShot(0, quit, &QAction::trigger);
        QTimer::singleShot(5000, this, [] { QCoreApplication::exit(3); });
        QCOMPARE(QApplication::exec(), 0);
    }
};

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
