/*
 * Uses a real X server and xdotool to show that a click made while UpdateCheck waits on a silent
 * server is held until the check returns, then delivered once.
 */
#include "TlsTestServer.h"

#include "update/UpdateCheck.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// A real click from the X server while a check waits: no handler runs until the check is over,
// and the click is not lost.
class TestInputDuringCheck : public QObject {
    Q_OBJECT

private slots:
    void clickWaitsForTheCheck()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server");
        QPushButton button("start");
        button.setGeometry(100, 100, 200, 100);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QSignalSpy clicks(&button, &QPushButton::clicked);
        const QPoint centre = button.mapToGlobal(button.rect().center());

        // The server reads the request but never answers, so the check waits out its 1500 ms
        // silence.
        TlsTestServer server({{}, false, 0ms, false});
        int clicksWhenClicked = -1;
        // This timer fires inside the check's wait. xdotool returns only after the click is sent,
        // so a count above 0 here would mean the handler ran during the wait.
        QTimer::singleShot(100ms, [&] {
            QCOMPARE(
                QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(centre.x()),
                                              QString::number(centre.y()), "click", "1"}),
                0);
            clicksWhenClicked = int(clicks.count());
        });
        const QString reply =
            update::UpdateCheck(localEndpoint(server.port(), 1500ms), "2", "132", "PDFQuorvel");
        QCOMPARE(reply, QString());
        QCOMPARE(clicksWhenClicked, 0);
        QCOMPARE(clicks.count(), 0);

        // Once the check returns, the held click reaches the button through the event loop.
        QTRY_COMPARE(clicks.count(), 1);
    }
};

QTEST_MAIN(TestInputDuringCheck)
#include "tst_inputduringcheck.moc"
