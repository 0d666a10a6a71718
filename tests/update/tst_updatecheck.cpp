/*
 * Runs update::UpdateCheck against TlsTestServer and checks the exact request it sends and the
 * body it returns. It also checks how the wait ends: on a close, a silence time-out, the overall
 * limit, the size limit or a failed connection. check() times each call, so every test can bound
 * the wait from both sides. The server's bytes and connection count show what was sent.
 */
#include "TlsTestServer.h"

#include "update/UpdateCheck.h"
#include "update/UpdateClient.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Most tests use this silence time-out; the time-out cases compare elapsed time against it.
const auto shortSilence = 400ms;

// The body follows the empty line unchanged.
QByteArray httpReply(const QByteArray &body)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body;
}

struct Outcome {
    QString reply;
    qint64 elapsedMs = 0;
};

Outcome check(const update::Endpoint &endpoint, const QString &regi = "PDFQuorvel")
{
    QElapsedTimer clock;
    clock.start();
    Outcome outcome;
    // The app id "2" and version "132" are fixed; only regi changes between tests.
    outcome.reply = update::UpdateCheck(endpoint, "2", "132", regi);
    outcome.elapsedMs = clock.elapsed();
    return outcome;
}

} // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without a TLS backend or the test authority, no test here could fail for its own reason.
        QVERIFY2(QSslSocket::supportsSsl(), "no TLS backend");
        QVERIFY(!QSslCertificate::fromPath(testDataPath("ca.pem")).isEmpty());
    }

    void writesExactlyTheRequest()
    {
        TlsTestServer server({httpReply("false")});
        QVERIFY(server.listening());
        // Host takes the endpoint's host, here 127.0.0.1. The 36-byte body is the same as in the
        // form encoding test.
        QCOMPARE(check(localEndpoint(server.port(), shortSilence), "Unregistered").reply,
                 QString("false"));
        // A single connection: the check made no second attempt.
        QCOMPARE(server.connections(), 1);
        QCOMPARE(server.received(), QByteArray("POST /www/ssl/vcheck.php HTTP/1.0\r\n"
                                               "Accept: */*\r\n"
                                               "Accept-Language: en\r\n"
                                               "Host: 127.0.0.1\r\n"
                                               "Content-type: application/x-www-form-urlencoded\r\n"
                                               "Content-length: 36\r\n"
                                               "\r\n"
                                               "app%5Fid=2&ver=132&regi=Unregistered"));
    }

    void escapesTheFields()
    {
        TlsTestServer server({httpReply("false")});
        QVERIFY(server.listening());
        // Each field is encoded: "-" as %2D, the space as +, "~" as %7E, and the non-ASCII
        // character as 3 raw bytes. So 14 + 8 + 6 + 6 bytes give Content-length 34.
        const QString reply = update::UpdateCheck(localEndpoint(server.port(), shortSilence), "a-b",
                                                  "1 2", QStringLiteral("版~"));
        QCOMPARE(reply, QString("false"));
        QVERIFY(server.received().endsWith("\r\nContent-length: 34\r\n\r\n"
                                           "app%5Fid=a%2Db&ver=1+2&regi=\xE7\x89\x88%7E"));
    }

    // The server closes after its reply unless told otherwise; the check returns the body as it
    // came, whatever the status.
    void returnsTheBody_data()
    {
        QTest::addColumn<QByteArray>("serverReply");
        QTest::addColumn<QString>("result");
        QTest::newRow("true") << httpReply("true") << "true";
        QTest::newRow("false") << httpReply("false") << "false";
        QTest::newRow("true with line break") << httpReply("true\n") << "true\n";
        QTest::newRow("empty body") << httpReply("") << "";
        QTest::newRow("no empty line") << QByteArray("HTTP/1.0 200 OK\r\n") << "";
        QTest::newRow("closed without a word") << QByteArray() << "";
        QTest::newRow("error status") << QByteArray("HTTP/1.0 500 Internal\r\n\r\ntrue") << "true";
        // The Location is not followed; the redirect's own body is returned.
        QTest::newRow("redirection not followed")
            << QByteArray("HTTP/1.0 302 Found\r\nLocation: https://127.0.0.1:1/\r\n\r\nmoved")
            << "moved";
        // A Content-Length value does not cut the body: all five bytes come back.
        QTest::newRow("length header does not cut")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nfalse") << "false";
        QTest::newRow("UTF-8 body") << httpReply("\xE6\x9C\x80\xE6\x96\xB0") << "最新";
        // The byte-order mark is decoded as U+FEFF and kept at the front.
        QTest::newRow("byte-order mark kept")
            << httpReply("\xEF\xBB\xBFtrue") << QString(QChar(0xFEFF)) + QStringLiteral("true");
    }
    void returnsTheBody()
    {
        QFETCH(QByteArray, serverReply);
        QFETCH(QString, result);
        TlsTestServer server({serverReply});
        QVERIFY(server.listening());
        // With a 5 s silence, a quick return shows that the server's close ended the wait.
        const Outcome outcome = check(localEndpoint(server.port(), 5s));
        QCOMPARE(outcome.reply, result);
        QVERIFY2(outcome.elapsedMs < 3000, "the close should end the wait");
    }

    void silentServerTimesOut_data()
    {
        QTest::addColumn<bool>("secured");
        QTest::newRow("after the handshake") << true;
        QTest::newRow("no handshake at all") << false;
    }
    void silentServerTimesOut()
    {
        QFETCH(bool, secured);
        // Completes the handshake but never answers the request.
        TlsTestServer tlsServer({{}, false, 0ms, false});
        QTcpServer plainServer; // accepts, then never answers the handshake
        QVERIFY(plainServer.listen(QHostAddress::LocalHost, 0));
        // Both servers exist in each row; only the port decides which one the check meets.
        const quint16 port = secured ? tlsServer.port() : plainServer.serverPort();
        const Outcome outcome = check(localEndpoint(port, shortSilence));
        QCOMPARE(outcome.reply, QString());
        // The wait must last at least the silence and end well before 3 s.
        QVERIFY2(outcome.elapsedMs >= shortSilence.count(),
                 qPrintable(QString::number(outcome.elapsedMs)));
        QVERIFY2(outcome.elapsedMs < 3000, qPrintable(QString::number(outcome.elapsedMs)));
    }

    void waitsAfterTheLastByteWhileOpen()
    {
        // With close false the connection stays open after the reply, so the body comes back only
        // once the silence after the last byte has passed.
        TlsTestServer server({httpReply("false"), false});
        const Outcome outcome = check(localEndpoint(server.port(), shortSilence));
        QCOMPARE(outcome.reply, QString("false"));
        QVERIFY(outcome.elapsedMs >= shortSilence.count());
        QVERIFY(outcome.elapsedMs < 3000);
    }

    // Body bytes 150 ms apart against a 400 ms time-out: only a clock restarted by every byte
    // of the body lets the whole reply in.
    void dripKeepsTheWaitGoing_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("then closes") << true;
        QTest::newRow("then stays open") << false;
    }
    void dripKeepsTheWaitGoing()
    {
        QFETCH(bool, close);
        const QByteArray head = "HTTP/1.0 200 OK\r\n\r\n";
        const QByteArray body = "true";
        // dripFrom = head.size() sends the 19 header bytes at once, then the 4 body bytes one per
        // 150 ms. That makes at least 600 ms, longer than the 400 ms silence.
        TlsTestServer server({head + body, close, 150ms, true, head.size()});
        const Outcome outcome = check(localEndpoint(server.port(), shortSilence));
        QCOMPARE(outcome.reply, QString("true"));
        QVERIFY2(outcome.elapsedMs >= 150 * body.size(),
                 qPrintable(QString::number(outcome.elapsedMs)));
    }

    // Header bytes every 50 ms, the empty line never sent: the wait ends one time-out after the
    // connection came up, not at the overall limit.
    void headersAreNoProgress()
    {
        QByteArray headers = "HTTP/1.0 200 OK\r\n";
        // With dripFrom 0, every byte goes out 50 ms apart, so bytes keep coming for seconds and
        // never reach an empty line.
        for (int line = 0; line < 40; ++line)
            headers += "X-Wait: " + QByteArray::number(line) + "\r\n";
        TlsTestServer server({headers, false, 50ms});
        update::Endpoint endpoint = localEndpoint(server.port(), shortSilence);
        // The 4 s limit is far above the 1500 ms bound, so ending sooner shows that header bytes
        // did not restart the silence clock.
        endpoint.overallLimit = 4s;
        const Outcome outcome = check(endpoint);
        QCOMPARE(outcome.reply, QString());
        QVERIFY2(outcome.elapsedMs >= shortSilence.count() && outcome.elapsedMs < 1500,
                 qPrintable(QString::number(outcome.elapsedMs)));
    }

    void endlessDripEndsAtTheOverallLimit()
    {
        // The reply opens with an empty line, so every x is body and keeps the silence clock
        // going. The 1002 bytes at 20 ms would take about 20 s.
        TlsTestServer server({"\r\n" + QByteArray(1000, 'x'), false, 20ms});
        update::Endpoint endpoint = localEndpoint(server.port(), shortSilence);
        // The 1200 ms limit ends the wait with the x bytes received so far.
        endpoint.overallLimit = 1200ms;
        const Outcome outcome = check(endpoint);
        QVERIFY(outcome.reply.startsWith("xxx"));
        QVERIFY(outcome.reply.size() < 1000);
        QVERIFY2(outcome.elapsedMs >= 1200 && outcome.elapsedMs < 3000,
                 qPrintable(QString::number(outcome.elapsedMs)));
    }

    void stopsAtTheSizeLimit()
    {
        const QByteArray huge(4 * 1024 * 1024, 'x');
        // 4 MiB of body follow "true", the connection stays open and the silence is 5 s.
        TlsTestServer server({httpReply("true" + huge), false});
        const Outcome outcome = check(localEndpoint(server.port(), 5s));
        QVERIFY(outcome.reply.startsWith("truexxx"));
        // A short reply returned in under 3 s shows that maximumReplyBytes ended the wait, not the
        // silence.
        QVERIFY(outcome.reply.size() < update::UpdateClient::maximumReplyBytes);
        QVERIFY2(outcome.elapsedMs < 3000, "the limit should end the wait, not the time-out");
    }

    void failedConnectionEndsAtOnce_data()
    {
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<bool>("testAuthority");
        // An empty certificate name starts no server, so the connection goes to the closed port
        // and is refused.
        QTest::newRow("refused") << QString() << true;
        QTest::newRow("untrusted certificate") << "untrusted" << true;
        QTest::newRow("certificate for another host") << "mismatch" << true;
        // With caCertificates emptied, the certificate named "server" must be refused as well.
        QTest::newRow("test authority not in the system store") << "server" << false;
    }
    void failedConnectionEndsAtOnce()
    {
        QFETCH(QString, certificate);
        QFETCH(bool, testAuthority);
        std::unique_ptr<TlsTestServer> server;
        quint16 port = closedPort();
        if (!certificate.isEmpty()) {
            server = std::make_unique<TlsTestServer>(ServerReply{httpReply("true")}, certificate);
            QVERIFY(server->listening());
            port = server->port();
        }
        update::Endpoint endpoint = localEndpoint(port, 5s);
        if (!testAuthority)
            endpoint.caCertificates.clear();
        const Outcome outcome = check(endpoint);
        QCOMPARE(outcome.reply, QString());
        // Each failure must return well inside the 5 s silence.
        QVERIFY2(outcome.elapsedMs < 2000, qPrintable(QString::number(outcome.elapsedMs)));
        // A rejected handshake must end before the request is written.
        if (server)
            QVERIFY2(!server->received().contains("POST"), "the request must not be sent");
    }

    // A check started by anything that runs during the wait gets the empty text at once and
    // opens no second connection.
    void refusesASecondCheckDuringTheWait()
    {
        TlsTestServer server({{}, false, 0ms, false});
        const update::Endpoint endpoint = localEndpoint(server.port(), shortSilence);
        QString nestedReply = "not called";
        qint64 nestedMs = -1;
        bool runningDuringWait = false;
        // Runs during the outer check's wait and starts a second check on the same endpoint.
        QTimer::singleShot(100ms, [&] {
            runningDuringWait = update::updateCheckRunning();
            const Outcome nested = check(endpoint);
            nestedReply = nested.reply;
            nestedMs = nested.elapsedMs;
        });
        const Outcome outer = check(endpoint);
        QCOMPARE(outer.reply, QString());
        QVERIFY(runningDuringWait);
        QCOMPARE(nestedReply, QString());
        // The nested check returns at once instead of waiting out its own 400 ms silence.
        QVERIFY(nestedMs >= 0 && nestedMs < 50);
        // Only the outer check connected.
        QCOMPARE(server.connections(), 1);
        QVERIFY(!update::updateCheckRunning());
    }

    void realTimeOutIsFiveSecondsOfSilence()
    {
        TlsTestServer server({{}, false, 0ms, false});
        // The maker endpoint's defaults are checked first. Then only its host, port and CA list
        // are replaced, so the real 5 s silence stays in force.
        update::Endpoint endpoint = update::makerEndpoint();
        QCOMPARE(endpoint.silenceTimeout, 5000ms);
        QCOMPARE(endpoint.port, quint16(443));
        QCOMPARE(endpoint.overallLimit, 60000ms);
        QVERIFY(endpoint.caCertificates.isEmpty());
        endpoint.host = QStringLiteral("127.0.0.1");
        endpoint.port = server.port();
        endpoint.caCertificates = QSslCertificate::fromPath(testDataPath("ca.pem"));
        const Outcome outcome = check(endpoint);
        // The silent server lets the 5 s silence end the wait, allowing up to 2 s of slack.
        QCOMPARE(outcome.reply, QString());
        QVERIFY2(outcome.elapsedMs >= 5000 && outcome.elapsedMs < 7000,
                 qPrintable(QString::number(outcome.elapsedMs)));
    }

    void replacedEndpointIsUsedByDefault()
    {
        TlsTestServer server({httpReply("false")});
        // The three-argument UpdateCheck takes the current endpoint, which is replaced here.
        update::setEndpoint(localEndpoint(server.port(), shortSilence));
        const QString reply = update::UpdateCheck("2", "132", "PDFQuorvel");
        // The endpoint is restored before QCOMPARE, because a failing QCOMPARE returns from the
        // test and would leave the replacement in place for later tests.
        update::setEndpoint(std::nullopt);
        QCOMPARE(reply, QString("false"));
        // After setEndpoint(std::nullopt) the current endpoint is the maker's again.
        QCOMPARE(update::currentEndpoint().host, update::makerEndpoint().host);
    }
};

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
