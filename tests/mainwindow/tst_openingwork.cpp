// The main window's opening work: size, placement mode, the InDesign probe and version, the
// crop list for that version, the title and the silent update check.
#include "mainwindow/Window1.h"
#include "mainwindow/WindowTitle.h"
#include "platform/LocalSocketScripting.h"
#include "tests/support/OpeningWorkFakes.h"
#include "tests/support/StandinProcess.h"
#include "tests/support/Window1TestAccess.h"
#include "tests/update/TlsTestServer.h"
#include "update/Endpoint.h"
#include "update/UpdateWin.h"
#include "update/VersionText.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonObject>
#include <QMainWindow>
#include <QTest>

using namespace std::chrono_literals;

namespace {

using windows::Window1TestAccess;

// Expected message when the probe finds InDesign not running; the "not running" and "InDesign
// absent" rows expect exactly this text, even when a version is also set.
const QString notRunning = QStringLiteral("InDesign CS3以降を起動して下さい。");
const QString tooOld = QStringLiteral("InDesign書類の扱いはInDesign CS3以降でなければなりません。");
// Crop menu expected when the versioncheck reply is below 7, empty or not a number; these rows
// expect index 2, the third entry, to be selected.
const QStringList sixEntries{"境界線ボックス", "アート",     "トリミング",
                             "トンボ",         "裁ち落とし", "メディア"};
// Crop menu expected when the reply starts at version 7 or above ("7", "7.0", "16.4.1"); these
// rows expect the first entry to be selected.
const QStringList sevenEntries{"境界線ボックス（表示中のレイヤーのみ）",
                               "境界線ボックス（すべてのレイヤー）",
                               "アート",
                               "トリミング",
                               "トンボ",
                               "裁ち落とし",
                               "メディア"};

// Collects the item texts in menu order, so a whole menu can be checked against one expected list
// in a single QCOMPARE.
QStringList entriesOf(const QComboBox &menu)
{
    QStringList entries;
    for (int i = 0; i < menu.count(); ++i)
        entries << menu.itemText(i);
    return entries;
}

// Looks through every top-level widget for an UpdateWin that is not hidden; the silent check must
// leave none open, whatever the server answered.
bool updateWindowOpen()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (dynamic_cast<windows::UpdateWin *>(widget) && !widget->isHidden())
            return true;
    }
    return false;
}

} // namespace

// Each test installs its fakes first and then calls Window1(), so the window's construction runs
// the opening work against those fakes and the test checks what it did.
class TestOpeningWork : public QObject {
    Q_OBJECT

private slots:
    // Releases the window after every test, so the next test's Window1() builds it again against
    // that test's own fakes.
    void cleanup() { windows::releaseWindow1(); }

    // Each row pairs the reply of the versioncheck script with the crop menu and selected index
    // expected for it; replies from 7 up give seven entries with index 0, and anything lower or
    // unreadable gives six with index 2.
    void cropListForTheVersion_data()
    {
        QTest::addColumn<QString>("versionReply");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("selected");
        QTest::newRow("7.0") << "7.0" << sevenEntries << 0;
        QTest::newRow("7") << "7" << sevenEntries << 0;
        QTest::newRow("16.4.1") << "16.4.1" << sevenEntries << 0;
        QTest::newRow("6.9") << "6.9" << sixEntries << 2;
        QTest::newRow("5.0") << "5.0" << sixEntries << 2;
        QTest::newRow("empty") << "" << sixEntries << 2;
        QTest::newRow("abc") << "abc" << sixEntries << 2;
    }
    void cropListForTheVersion()
    {
        QFETCH(QString, versionReply);
        QFETCH(QStringList, entries);
        QFETCH(int, selected);
        OpeningWorkFakes outside;
        // Replies are keyed by script name, so only the versioncheck script answers with this
        // row's text.
        outside.scripting.replies[QStringLiteral("versioncheck")] = versionReply;
        windows::Window1 &window = Window1();
        // IDver keeps the reply as received, even when it is empty or "abc".
        QCOMPARE(window.IDver, versionReply);
        QCOMPARE(entriesOf(window.PDFCropSelect()), entries);
        QCOMPARE(window.PDFCropSelect().currentIndex(), selected);
        // PDFCrop holds the selected index as decimal text, for example "2" for the six-entry
        // menu.
        QCOMPARE(Window1TestAccess::PDFCrop(window), QString::number(selected));
    }

    void openingWork()
    {
        OpeningWorkFakes outside;
        windows::Window1 &window = Window1();
        QCOMPARE(window.width(), 405);
        QCOMPARE(window.height(), 500);
        // harikomisettei, read through the test access, starts at 0.
        QCOMPARE(Window1TestAccess::harikomisettei(window), 0);
        QCOMPARE(window.title(), QStringLiteral("PDFQuorvel Ver1.32"));
        QVERIFY(window.qtWindow().isVisible());
        // The probe's version query, then the versioncheck script without parameters.
        QCOMPARE(outside.scripting.events.size(), 1);
        QCOMPARE(outside.scripting.scripts(), QStringList{"versioncheck"});
        // versioncheck is sent with an empty parameter list.
        QVERIFY(outside.scripting.calls.first().parameters.empty());
        // The fakes' default probe answers raise no message.
        QVERIFY(outside.messages.texts.isEmpty());
    }

    // The title and the version text that the update check sends, from the same numbers.
    void versionForms_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("bug");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("ver");
        // The title puts a dot only after major and joins minor and bug with no separator; ver
        // joins all three. For example, 1.10.0 gives "Ver1.100" and "1100".
        QTest::newRow("1.3.2") << 1 << 3 << 2 << "PDFQuorvel Ver1.32"
                               << "132";
        QTest::newRow("1.10.0") << 1 << 10 << 0 << "PDFQuorvel Ver1.100"
                                << "1100";
        // With no separator, 1.1.10 and 1.11.0 give the same title and the same ver text.
        QTest::newRow("1.1.10") << 1 << 1 << 10 << "PDFQuorvel Ver1.110"
                                << "1110";
        QTest::newRow("1.11.0") << 1 << 11 << 0 << "PDFQuorvel Ver1.110"
                                << "1110";
        // A major of 10 gives "Ver10.00" and "1000"; the title keeps both digits before the dot.
        QTest::newRow("10.0.0") << 10 << 0 << 0 << "PDFQuorvel Ver10.00"
                                << "1000";
        QTest::newRow("0.0.0") << 0 << 0 << 0 << "PDFQuorvel Ver0.00"
                               << "000";
    }
    void versionForms()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, bug);
        QFETCH(QString, title);
        QFETCH(QString, ver);
        QCOMPARE(windowtitle::forVersion(major, minor, bug), title);
        QCOMPARE(update::versionText(major, minor, bug), ver);
    }

    // Not running gives notRunning even with a version of 7.0; a running 4.9 gives tooOld; 5.0
    // gives nothing, so it is the lowest version these rows accept.
    void probeMessages_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("not running") << false << "7.0" << QStringList{notRunning};
        QTest::newRow("older than CS3") << true << "4.9" << QStringList{tooOld};
        QTest::newRow("CS3") << true << "5.0" << QStringList();
    }
    void probeMessages()
    {
        QFETCH(bool, running);
        QFETCH(QString, version);
        QFETCH(QStringList, messages);
        OpeningWorkFakes outside;
        outside.scripting.inDesignRunning = running;
        outside.scripting.version = version;
        // The probe runs while the window is built, so its messages are already recorded by the
        // next line.
        const windows::Window1 &window = Window1();
        QCOMPARE(outside.messages.texts, messages);
        // The work goes on whatever the probe found.
        QCOMPARE(outside.scripting.scripts(), QStringList{"versioncheck"});
        QCOMPARE(window.title(), QStringLiteral("PDFQuorvel Ver1.32"));
    }

    // A newer version, the newest, and a body that is neither answer; in all three the check stays
    // silent.
    void silentUpdateCheck_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("newer version") << QByteArray("true");
        QTest::newRow("newest") << QByteArray("false");
        QTest::newRow("no answer") << QByteArray("oops");
    }
    void silentUpdateCheck()
    {
        QFETCH(QByteArray, body);
        OpeningWorkFakes outside;
        // The local TLS server sends one canned HTTP/1.0 reply with this body, and setEndpoint
        // sends the update check there instead of the fakes' endpoint.
        TlsTestServer server({"HTTP/1.0 200 OK\r\n\r\n" + body});
        update::setEndpoint(localEndpoint(server.port(), 2s));
        // Only the construction's side effects matter here, so the returned reference is
        // discarded.
        static_cast<void>(Window1());
        QCOMPARE(server.connections(), 1);
        // The request body is form-encoded: "app_id" with its underscore as %5F, ver=132 from
        // version 1.3.2 (see versionForms), then regi=Unregistered.
        QVERIFY(server.received().endsWith("\r\n\r\napp%5Fid=2&ver=132&regi=Unregistered"));
        QVERIFY(outside.messages.texts.isEmpty());
        // Even a "true" body, meaning a newer version, opens no update window and shows no message
        // during the opening check.
        QVERIFY(!updateWindowOpen());
    }

    void menuHandlersReachTheUpdateCheck()
    {
        OpeningWorkFakes outside;
        windows::Window1 &window = Window1();
        // The fakes' endpoint does not answer: the menu's check says so.
        QCOMPARE(window._upchk_Action(), false);
        QCOMPARE(outside.messages.texts,
                 QStringList{QStringLiteral("通信に障害があり、確認できませんでした。")});
        // UpdateCheck called directly with the same app id and ver as the silent check returns an
        // empty string when the endpoint does not answer.
        QCOMPARE(window.UpdateCheck("2", "132", "PDFQuorvel"), QString());
    }

    // The program's own socket layer against the stand-in, and with nothing listening.
    void againstTheStandin_data()
    {
        QTest::addColumn<bool>("standin");
        QTest::addColumn<QString>("idver");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("stand-in 7.0") << true << "7.0" << 7 << QStringList();
        QTest::newRow("InDesign absent") << false << "" << 6 << QStringList{notRunning};
    }
    void againstTheStandin()
    {
        QFETCH(bool, standin);
        QFETCH(QString, idver);
        QFETCH(int, entries);
        QFETCH(QStringList, messages);
        OpeningWorkFakes outside;
        // The real socket layer in place of the recorder; the update check stays fake.
        platform::setScriptingComponent(
            std::make_unique<platform::LocalSocketScripting>(QStringLiteral("InDn"), 2000ms));
        StandinProcess process({QStringLiteral("--version"), QStringLiteral("7.0")});
        if (standin)
            QVERIFY(process.start());
        const windows::Window1 &window = Window1();
        QCOMPARE(window.IDver, idver);
        QCOMPARE(window.PDFCropSelect().count(), entries);
        QCOMPARE(outside.messages.texts, messages);
        windows::releaseWindow1();
        if (standin) {
            QStringList calls;
            // Event and script name are joined for each journal entry, so the expected list reads
            // as the probe's getd query followed by the versioncheck script, in that order, with
            // nothing else sent.
            for (const QJsonObject &entry : process.journal())
                calls << entry.value("event").toString() + entry.value("script").toString();
            QCOMPARE(calls, QStringList({"getd", "versioncheck"}));
        }
    }
};

QTEST_MAIN(TestOpeningWork)
#include "tst_openingwork.moc"
