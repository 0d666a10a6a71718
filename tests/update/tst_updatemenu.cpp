/*
 * Runs update::upchkAction against TlsTestServer. EndpointReplacement points the check at the
 * local server for one test, and MessageRecorder collects the messages shown. openUpdateWindows
 * finds the update windows still on screen. The rows show which replies open the new-version
 * window and which show newest or trouble. The last tests show that an open window is reused and a
 * closed one replaced.
 */
#include "TlsTestServer.h"
#include "app/Class1.h"

#include "tests/support/Recorders.h"
#include "update/MenuActions.h"
#include "update/UpdateWin.h"
#include "update/VersionText.h"

#include <QApplication>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The menu's two message texts: newest after an exact "false", trouble whenever neither "true" nor
// "false" came back exactly.
const QString newest = QStringLiteral("最新版を使用しています。");
const QString trouble = QStringLiteral("通信に障害があり、確認できませんでした。");

// Points the update check at a local endpoint while it lives.
class EndpointReplacement {
public:
    // The 300 ms silence keeps the silent row short. The destructor restores the endpoint even
    // when a QCOMPARE returns early.
    explicit EndpointReplacement(quint16 port) { update::setEndpoint(localEndpoint(port, 300ms)); }
    ~EndpointReplacement() { update::setEndpoint(std::nullopt); }
    EndpointReplacement(const EndpointReplacement &) = delete;
    EndpointReplacement &operator=(const EndpointReplacement &) = delete;
};

QList<windows::UpdateWin *> openUpdateWindows()
{
    QList<windows::UpdateWin *> found;
    // Hidden windows are skipped, so a closed window that still exists is not counted.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = dynamic_cast<windows::UpdateWin *>(widget);
            window && !window->isHidden())
            found.append(window);
    }
    return found;
}

QByteArray httpReply(const QByteArray &body)
{
    return "HTTP/1.0 200 OK\r\n\r\n" + body;
}

} // namespace

class TestUpdateMenu : public QObject {
    Q_OBJECT

private slots:
    // The version numbers come from the application object.
    void initTestCase() { registerApp(std::make_unique<Class1>()); }

    void cleanup()
    {
        for (windows::UpdateWin *window : openUpdateWindows())
            window->close();
        // Pending deletions are run so that closed windows are gone before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(openUpdateWindows().isEmpty());
    }

    void menuActsOnTheReply_data()
    {
        QTest::addColumn<QByteArray>("serverReply");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("newVersionWindow");
        // Only the exact body "true" opens the window, and no message is shown.
        QTest::newRow("true") << httpReply("true") << true << QStringList() << true;
        QTest::newRow("false") << httpReply("false") << true << QStringList{newest} << false;
        // Any body other than exact "true" or "false" counts as a failure: a line break, a leading
        // space, upper case, a byte-order mark or an empty body.
        QTest::newRow("true with line break")
            << httpReply("true\n") << true << QStringList{trouble} << false;
        QTest::newRow("false with space")
            << httpReply(" false") << true << QStringList{trouble} << false;
        QTest::newRow("upper case") << httpReply("TRUE") << true << QStringList{trouble} << false;
        QTest::newRow("byte-order mark")
            << httpReply("\xEF\xBB\xBFtrue") << true << QStringList{trouble} << false;
        QTest::newRow("empty body") << httpReply("") << true << QStringList{trouble} << false;
        // The server never replies, and the check ends at the 300 ms silence.
        QTest::newRow("silent server") << QByteArray() << false << QStringList{trouble} << false;
    }
    void menuActsOnTheReply()
    {
        QFETCH(QByteArray, serverReply);
        QFETCH(bool, answers);
        QFETCH(QStringList, messages);
        QFETCH(bool, newVersionWindow);
        TlsTestServer server({serverReply, true, 0ms, answers});
        QVERIFY(server.listening());
        EndpointReplacement replacement(server.port());
        MessageRecorder recorder;

        // The action returns false in every row.
        QCOMPARE(update::upchkAction(), false);

        QCOMPARE(recorder.texts, messages);
        QCOMPARE(openUpdateWindows().size(), newVersionWindow ? 1 : 0);
        QCOMPARE(server.connections(), 1);
        // The version sent comes from the registered application object.
        QVERIFY(server.received().endsWith(
            "\r\n\r\napp%5Fid=2&ver=" + update::applicationVersionText().toUtf8() +
            "&regi=PDFQuorvel"));
    }

    void refusedConnectionShowsTheFailureAtOnce()
    {
        EndpointReplacement replacement(closedPort());
        MessageRecorder recorder;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(update::upchkAction(), false);
        // A refused connection shows trouble within 2 s, without waiting out the silence.
        QVERIFY(clock.elapsed() < 2000);
        QCOMPARE(recorder.texts, QStringList{trouble});
        QVERIFY(openUpdateWindows().isEmpty());
    }

    void secondTrueShowsTheSameWindow()
    {
        TlsTestServer server({httpReply("true")});
        EndpointReplacement replacement(server.port());
        MessageRecorder recorder;
        QCOMPARE(update::upchkAction(), false);
        QCOMPARE(openUpdateWindows().size(), 1);
        windows::UpdateWin *const first = openUpdateWindows().constFirst();
        // The changed title shows whether the next "true" rebuilds the window.
        first->setWindowTitle("changed since");

        QCOMPARE(update::upchkAction(), false);

        // The same window stays the only one, keeps the changed title, and no message is shown.
        QCOMPARE(openUpdateWindows(), QList<windows::UpdateWin *>{first});
        QCOMPARE(first->windowTitle(), QString("changed since"));
        QVERIFY(first->isVisible());
        QVERIFY(recorder.texts.isEmpty());
    }

    void newWindowAfterTheOldOneClosed()
    {
        TlsTestServer server({httpReply("true")});
        EndpointReplacement replacement(server.port());
        MessageRecorder recorder;
        QCOMPARE(update::upchkAction(), false);
        QPointer<windows::UpdateWin> first = openUpdateWindows().value(0);
        QVERIFY(first);
        first->setWindowTitle("changed since");
        first->close();

        QCOMPARE(update::upchkAction(), false);

        QCOMPARE(openUpdateWindows().size(), 1);
        windows::UpdateWin *const second = openUpdateWindows().constFirst();
        QVERIFY(second != first.data());
        // The new window carries the default title, not the one set on the old window.
        QVERIFY(second->windowTitle().startsWith("PDFQuorvel Ver."));
        // The old window is deleted later through the event loop, so QTRY waits for that.
        QTRY_VERIFY(first.isNull());
    }
};

QTEST_MAIN(TestUpdateMenu)
#include "tst_updatemenu.moc"
