// The stand-in as a process: its socket, options, journal, model and its answers to bad input.

#include "pdfworker/PdfWorker.h"
#include "tests/support/DamagedPdf.h"
#include "tests/support/StandinProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QTest>

#include <csignal>
#include <deque>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QByteArray errorStart = "{\"error\":\"";
// The version query as an event message. It needs no open document, and with no --version option
// the answer is 7.0, so many tests send it to check that a connection still serves.
const QByteArray versionEvent =
    "{\"event\":\"getd\",\"class\":\"core\",\"target\":\"InDn\",\"property\":\"vers\"}";

// A client of the stand-in that waits for each answer line.
class Client {
public:
    // Connecting only starts here; connected() waits up to five seconds for it, so each test calls
    // connected() before relying on the socket.
    Client() { m_socket.connectToServer(StandinProcess::socketPath()); }
    [[nodiscard]] bool connected() { return m_socket.waitForConnected(5000); }

    // Blocks until every written byte has left the socket's buffer or a five-second wait fails, so
    // a message is fully handed over before the test reads or times an answer.
    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        // The loop repeats because waitForBytesWritten can return after only part of the buffer
        // has gone out.
        while (m_socket.bytesToWrite() > 0 && m_socket.waitForBytesWritten(5000)) {
        }
    }
    // The next line, or an empty array when none comes within the time.
    [[nodiscard]] QByteArray line(int timeoutMs = 5000)
    {
        // A partial line keeps the loop going; timeoutMs limits each wait, not the total, so a
        // line arriving in many small pieces can take longer than timeoutMs overall.
        while (!m_socket.canReadLine()) {
            // On a timeout or disconnect, a line that completed during the last wait is still
            // returned rather than lost.
            if (!m_socket.waitForReadyRead(timeoutMs))
                return m_socket.canReadLine() ? m_socket.readLine().trimmed() : QByteArray();
        }
        return m_socket.readLine().trimmed();
    }
    // The line feed ends the message; the tests expect one answer line per message line, so the
    // line read here belongs to this message when nothing else is pending.
    [[nodiscard]] QByteArray ask(const QByteArray &message)
    {
        send(message + '\n');
        return line();
    }
    // Whether the stand-in has closed this connection.
    [[nodiscard]] bool closedByPeer()
    {
        // Waits only while still connected; a socket that has already closed goes straight to the
        // state check.
        if (m_socket.state() == QLocalSocket::ConnectedState)
            m_socket.waitForDisconnected(5000);
        return m_socket.state() == QLocalSocket::UnconnectedState;
    }

private:
    QLocalSocket m_socket;
};

// Checking the state first matters because waitForFinished returns false for a process that has
// already finished.
bool ended(QProcess &process)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(5000);
}

// Builds a line such as {"script":"activate","id":168,"params":[]}; params is pasted in unchanged,
// so it must already be JSON array text.
QByteArray script(const char *name, int id, const QByteArray &params)
{
    return QByteArray("{\"script\":\"") + name + "\",\"id\":" + QByteArray::number(id) +
           ",\"params\":" + params + '}';
}

// The ids of the running processes whose parent is the given one.
QList<qint64> childrenOf(qint64 parent)
{
    QList<qint64> children;
    // Every numeric directory under /proc is a process; other entries, such as self, fail the
    // number check below.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 id = entry.toLongLong(&number);
        // A process may end between listing and opening, so a stat file that cannot be opened is
        // skipped.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        // "id (name) state parent ...": the name may hold blanks and parentheses.
        const QByteArray line = stat.readAll();
        // Splitting after the last closing parenthesis keeps the name from shifting fields: for
        // "42 (a b) S 7 ..." this yields [S, 7, ...], the state first and the parent id second.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        // Zombies, state Z, are left out, as they have already exited and only wait to be reaped.
        if (fields.size() > 1 && fields[0] != "Z" && fields[1].toLongLong() == parent)
            children << id;
    }
    return children;
}

bool gone(qint64 id)
{
    // Polls every 20 ms for up to five seconds.
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(id));
        // A missing stat file or the zombie state right after the name both count as gone, since a
        // zombie no longer runs even when nobody has reaped it.
        if (!stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z "))
            return true;
        QTest::qSleep(20);
    }
    return false;
}

} // namespace

class TestStandinProcess : public QObject {
    Q_OBJECT

private slots:
    // The empty row shows that an empty value is kept as given, not replaced by the 7.0 default;
    // the last row uses the --version=VALUE form.
    void versionOption_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("default") << QStringList{} << QByteArray("{\"reply\":\"7.0\"}");
        QTest::newRow("4.9") << QStringList{"--version", "4.9"}
                             << QByteArray("{\"reply\":\"4.9\"}");
        QTest::newRow("empty") << QStringList{"--version", ""} << QByteArray("{\"reply\":\"\"}");
        QTest::newRow("abc") << QStringList{"--version=abc"} << QByteArray("{\"reply\":\"abc\"}");
    }

    // Both the event and the versioncheck script must give the same text, so the option governs
    // both ways of asking.
    void versionOption()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, reply);
        StandinProcess standin(arguments);
        QVERIFY(standin.start());
        Client client;
        QVERIFY(client.connected());
        QCOMPARE(client.ask(versionEvent), reply);
        QCOMPARE(client.ask(script("versioncheck", 195, "[]")), reply);
    }

    // makerectangle@2=nope replaces only the second makerectangle answer: the first and third
    // calls run and answer true.
    void replyRuleForcesTheKthCall()
    {
        StandinProcess standin({QStringLiteral("--reply"), QStringLiteral("makerectangle@2=nope")});
        QVERIFY(standin.start());
        Client client;
        QVERIFY(client.connected());
        // A page document must exist first, as makerectangle fails when no document is open.
        QCOMPARE(client.ask(script("makedocupage", 173, "[\"3\",\"210\",\"297\",\"0\",\"3\"]")),
                 QByteArray("{\"reply\":\"true\"}"));
        for (const char *expected : {"true", "nope", "true"})
            QCOMPARE(client.ask(script("makerectangle", 176, "[1,\"0\",\"0\",\"297\",\"210\"]")),
                     "{\"reply\":\"" + QByteArray(expected) + "\"}");
        // Journal index 0 is makedocupage, 1 the first rectangle and 2 the forced one, which
        // carries forced:true beside its reply.
        const QStringList journal = standin.journalLines();
        QCOMPARE(journal.at(2), QStringLiteral("{\"script\":\"makerectangle\",\"id\":176,"
                                               "\"params\":[1,\"0\",\"0\",\"297\",\"210\"],"
                                               "\"reply\":\"nope\",\"forced\":true}"));
        // A forced call does not run: two frames, not three.
        QCOMPARE(standin.stop(), 0);
        // The model is read after stop(), once the process has exited; all three calls name page
        // 1, so the frames sit on the first page.
        const QJsonObject page = standin.model()["documents"][0]["pages"][0].toObject();
        QCOMPARE(page["frames"].toArray().size(), 2);
    }

    void replyRuleForEveryCall()
    {
        // A rule without @K applies to every call, and an empty text after = is a valid answer, so
        // both calls below get an empty reply.
        StandinProcess standin({QStringLiteral("--reply"), QStringLiteral("makedocuTan=")});
        QVERIFY(standin.start());
        Client client;
        QVERIFY(client.connected());
        const QByteArray tan = script(
            "makedocuTan", 174, "[\"1\",\"210\",\"297\",\"-3\",\"-3\",\"300\",\"213\",\"3\"]");
        QCOMPARE(client.ask(tan), QByteArray("{\"reply\":\"\"}"));
        QCOMPARE(client.ask(tan), QByteArray("{\"reply\":\"\"}"));
    }

    // A held answer also holds back the answers after it on the connection; the call itself runs
    // and is journaled as any other.
    void delayRuleHoldsTheAnswerBack()
    {
        // The bound the timings are checked against; it equals the 800 ms in both rules.
        constexpr qint64 held = 800;
        // Both option forms appear, --delay VALUE and --delay=VALUE, holding the second
        // makerectangle call and the second getd query.
        StandinProcess standin({QStringLiteral("--delay"), QStringLiteral("makerectangle@2=800"),
                                QStringLiteral("--delay=getd@2=800")});
        QVERIFY(standin.start());
        Client client;
        QVERIFY(client.connected());
        QCOMPARE(client.ask(script("makedocupage", 173, "[\"3\",\"210\",\"297\",\"0\",\"3\"]")),
                 QByteArray("{\"reply\":\"true\"}"));
        const QByteArray rectangle =
            script("makerectangle", 176, "[1,\"0\",\"0\",\"297\",\"210\"]");
        QElapsedTimer clock;
        clock.start();
        // Three messages in one write are all queued before the first answer; holding the second
        // rectangle also delays the version answer after it, though that is only getd's first call
        // and has no delay of its own.
        client.send(rectangle + '\n' + rectangle + '\n' + versionEvent + '\n');
        QCOMPARE(client.line(), QByteArray("{\"reply\":\"true\"}"));
        // The first rectangle is not held, so its answer must come in under 800 ms.
        QVERIFY2(clock.elapsed() < held, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(client.line(), QByteArray("{\"reply\":\"true\"}"));
        // The second rectangle's answer is held, so at least 800 ms have passed.
        QVERIFY2(clock.elapsed() >= held, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(client.line(), QByteArray("{\"reply\":\"7.0\"}"));

        // This query is getd's second call, so it is held on its own.
        clock.restart();
        QCOMPARE(client.ask(versionEvent), QByteArray("{\"reply\":\"7.0\"}"));
        QVERIFY2(clock.elapsed() >= held, qPrintable(QString::number(clock.elapsed())));

        const QStringList journal = standin.journalLines();
        // Five entries: makedocupage, two rectangles and two version queries. A held call is
        // journaled with its real reply and no extra field, unlike a forced one.
        QCOMPARE(journal.size(), 5);
        QCOMPARE(journal.at(2), QStringLiteral("{\"script\":\"makerectangle\",\"id\":176,"
                                               "\"params\":[1,\"0\",\"0\",\"297\",\"210\"],"
                                               "\"reply\":\"true\"}"));
        // Event entries keep event, target and property but drop class.
        QCOMPARE(journal.at(4), QStringLiteral("{\"event\":\"getd\",\"target\":\"InDn\","
                                               "\"property\":\"vers\",\"reply\":\"7.0\"}"));
        QCOMPARE(standin.stop(), 0);
        const QJsonObject page = standin.model()["documents"][0]["pages"][0].toObject();
        // Both rectangles ran despite the hold, so the page holds two frames.
        QCOMPARE(page["frames"].toArray().size(), 2);
    }

    void badInputIsAnsweredWithAnErrorAndTheStandinCarriesOn_data()
    {
        // Each row pairs a bad message with part of the error text it must produce; the part is
        // checked by containment.
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("not JSON") << QByteArray("hello") << QByteArray("not JSON");
        QTest::newRow("cut off JSON")
            << QByteArray("{\"script\":\"makedocuTan\",\"id\":17") << QByteArray("not JSON");
        QTest::newRow("unknown id")
            << script("activate", 999, "[]") << QByteArray("no compiled script has the id 999");
        QTest::newRow("name and id disagree")
            << script("activate", 195, "[]") << QByteArray("is versioncheck, not activate");
        QTest::newRow("object parameter")
            << script("activate", 168, "[{}]") << QByteArray("neither a 32-bit integer nor a text");
        QTest::newRow("other target") << QByteArray("{\"event\":\"getd\",\"class\":\"core\","
                                                    "\"target\":\"MSWD\",\"property\":\"vers\"}")
                                      << QByteArray("this is InDn, not MSWD");
        QTest::newRow("other event") << QByteArray("{\"event\":\"quit\",\"class\":\"aevt\","
                                                   "\"target\":\"InDn\",\"property\":\"vers\"}")
                                     << QByteArray("not handled");
        QTest::newRow("binary") << QByteArray("\x01\x02\xff\xfe", 4) << QByteArray("not JSON");
    }

    void badInputIsAnsweredWithAnErrorAndTheStandinCarriesOn()
    {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, error);
        StandinProcess standin;
        QVERIFY(standin.start());
        Client client;
        QVERIFY(client.connected());
        const QByteArray reply = client.ask(message);
        // The answer must be an error object, and the expected part must appear in it.
        QVERIFY2(reply.startsWith(errorStart) && reply.contains(error), reply.constData());
        // The same connection still works.
        QCOMPARE(client.ask(versionEvent), QByteArray("{\"reply\":\"7.0\"}"));
        // The bad message is journaled first, with an error field, before the version query that
        // follows.
        QVERIFY(standin.journal().first().contains(u"error"));
    }

    void oversizedMessageIsRefused()
    {
        StandinProcess standin;
        QVERIFY(standin.start());
        Client client;
        QVERIFY(client.connected());
        // One mebibyte plus ten bytes with no line feed: the refusal comes once the buffered input
        // passes 1048576 bytes, without waiting for the line to end.
        client.send(QByteArray(1024 * 1024 + 10, 'a'));
        const QByteArray reply = client.line();
        QVERIFY2(reply.contains("longer than 1048576 bytes"), reply.constData());
        // After the refusal the process closes this connection but keeps listening, as the next
        // client shows.
        QVERIFY(client.closedByPeer());
        Client next;
        QVERIFY(next.connected());
        QCOMPARE(next.ask(versionEvent), QByteArray("{\"reply\":\"7.0\"}"));
    }

    void truncatedMessageIsRefusedAfterAWhile()
    {
        StandinProcess standin;
        QVERIFY(standin.start());
        Client client;
        QVERIFY(client.connected());
        // No line feed ever follows, so the message stays incomplete.
        client.send("{\"script\":\"makedocuTan\",\"id\":174,\"par");
        // The wait is 10 s, not the usual 5 s, as the process waits a while for the rest before
        // refusing.
        const QByteArray reply = client.line(10'000);
        QVERIFY2(reply.contains("message cut off"), reply.constData());
        QVERIFY(client.closedByPeer());
        // The journal keeps the partial text as received, under received.
        const QJsonObject entry = standin.journal().first();
        QCOMPARE(entry.value(u"received").toString(),
                 QStringLiteral("{\"script\":\"makedocuTan\",\"id\":174,\"par"));
        Client next;
        QVERIFY(next.connected());
        QCOMPARE(next.ask(versionEvent), QByteArray("{\"reply\":\"7.0\"}"));
    }

    void clientVanishingMidMessageDoesNotHarmIt()
    {
        StandinProcess standin;
        QVERIFY(standin.start());
        {
            Client client;
            QVERIFY(client.connected());
            client.send("{\"script\":\"activ");
        }
        Client next;
        QVERIFY(next.connected());
        QCOMPARE(next.ask(versionEvent), QByteArray("{\"reply\":\"7.0\"}"));
    }

    void severalMessagesInOneWriteAreAnsweredInOrder()
    {
        StandinProcess standin({QStringLiteral("--version"), QStringLiteral("9.1")});
        QVERIFY(standin.start());
        Client client;
        QVERIFY(client.connected());
        // One write holds three lines: the version query, activate with no parameters, which
        // answers with an empty reply, and a non-JSON line; answers come back one per line in the
        // same order.
        client.send(versionEvent + '\n' + script("activate", 168, "[]") + '\n' + "x\n");
        QCOMPARE(client.line(), QByteArray("{\"reply\":\"9.1\"}"));
        QCOMPARE(client.line(), QByteArray("{\"reply\":\"\"}"));
        QVERIFY(client.line().startsWith(errorStart));
    }

    void secondInstanceIsRefused()
    {
        StandinProcess first;
        QVERIFY(first.start());
        StandinProcess second;
        // The second process finds the socket in use, so start() fails and it exits with code 3
        // and a message on stderr, while the first keeps serving.
        QVERIFY(!second.start());
        QVERIFY(ended(second.process()));
        QCOMPARE(second.process().exitCode(), 3);
        QVERIFY(second.process().readAllStandardError().contains("already listens"));
        Client client;
        QVERIFY(client.connected());
        QCOMPARE(client.ask(versionEvent), QByteArray("{\"reply\":\"7.0\"}"));
        // Only the query sent here reaches the first process's journal.
        QCOMPARE(first.journal().size(), 1);
    }

    void staleSocketIsTakenOver()
    {
        StandinProcess crashed;
        QVERIFY(crashed.start());
        // kill() leaves the socket file behind, as the next line checks.
        crashed.kill();
        QVERIFY(QFileInfo::exists(StandinProcess::socketPath()));
        // A different version shows that the 8.0 answer comes from the new process, which took
        // over the leftover socket.
        StandinProcess next({QStringLiteral("--version"), QStringLiteral("8.0")});
        QVERIFY(next.start());
        Client client;
        QVERIFY(client.connected());
        QCOMPARE(client.ask(versionEvent), QByteArray("{\"reply\":\"8.0\"}"));
    }

    void aFileInTheSocketsPlaceIsLeftAlone()
    {
        // A regular file at the socket path is not a socket: the process must exit with code 2 and
        // leave its content alone; the file is removed at the end so later tests can listen.
        QFile file(StandinProcess::socketPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
        file.close();
        StandinProcess standin;
        QVERIFY(!standin.start());
        QVERIFY(ended(standin.process()));
        QCOMPARE(standin.process().exitCode(), 2);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep me"));
        file.remove();
    }

    void stopSignalsRemoveTheSocketAndWriteTheModel_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void stopSignalsRemoveTheSocketAndWriteTheModel()
    {
        // Either signal must give a normal exit with code 0, remove the socket file and write the
        // model with the booklet document.
        QFETCH(int, signal);
        StandinProcess standin;
        QVERIFY(standin.start());
        Client client;
        QVERIFY(client.connected());
        QCOMPARE(client.ask(script("makedocubooklet", 169, "[\"8\",\"148\",\"210\",\"1\",\"3\"]")),
                 QByteArray("{\"reply\":\"true\"}"));
        ::kill(static_cast<pid_t>(standin.process().processId()), signal);
        QVERIFY(standin.process().waitForFinished(5000));
        QCOMPARE(standin.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(standin.process().exitCode(), 0);
        QVERIFY(!QFileInfo::exists(StandinProcess::socketPath()));
        const QJsonObject document = standin.model()["documents"][0].toObject();
        QCOMPARE(document["script"].toString(), QStringLiteral("makedocubooklet"));
        // pageCount 8 comes from the first booklet parameter, "8".
        QCOMPARE(document["pageCount"].toInt(), 8);
    }

    void raisesItsDescriptorLimitToTheHardLimit()
    {
        StandinProcess standin;
        // Soft limit 64, hard limit 256, set before the process starts; prlimit on the running
        // process then reads back a soft limit raised to 256.
        standin.setLimit(RLIMIT_NOFILE, {64, 256});
        QVERIFY(standin.start());
        rlimit limit{};
        // prlimit with a null new limit only reads the current one.
        QCOMPARE(::prlimit(static_cast<pid_t>(standin.process().processId()), RLIMIT_NOFILE,
                           nullptr, &limit),
                 0);
        QCOMPARE(limit.rlim_cur, rlim_t(256));
    }

    // Idle clients use up the stand-in's descriptors: Qt then closes the server and removes its
    // socket. The stand-in listens again, says so once, and serves once descriptors free up.
    void keepsListeningWhenDescriptorsRunOut()
    {
        StandinProcess standin;
        // Soft and hard limit are both 32, so nothing can be raised, and 64 idle clients exceed
        // what the process can accept.
        standin.setLimit(RLIMIT_NOFILE, {32, 32});
        QVERIFY(standin.start());
        QByteArray errors;
        {
            // std::deque keeps every Client at a fixed address as more are added, which a
            // QLocalSocket member needs since it cannot be moved.
            std::deque<Client> idle;
            for (int i = 0; i < 64; ++i)
                idle.emplace_back();
            // stderr arrives in pieces, so each piece is added to errors and the whole text
            // searched; at the end of the block all idle clients are destroyed, freeing
            // descriptors.
            QTRY_VERIFY_WITH_TIMEOUT(
                (errors += standin.process().readAllStandardError()).contains("listening again"),
                5000);
        }
        // A fresh Client is made on each try, since early tries may fail while descriptors are
        // still being freed.
        QTRY_VERIFY_WITH_TIMEOUT(Client().ask(versionEvent) == "{\"reply\":\"7.0\"}", 5000);
        QVERIFY(QFileInfo::exists(StandinProcess::socketPath()));
        QCOMPARE(standin.stop(), 0);
        errors += standin.process().readAllStandardError();
        // Over the whole test, stderr must name listening again exactly once.
        QCOMPARE(errors.count("listening again"), 1);
    }

    // Past a file-size limit the call whose line does not fit is answered with an error, the
    // journal keeps only whole lines, and the stand-in carries on.
    void aFileSizeLimitCostsOnlyTheCallThatMeetsIt()
    {
        StandinProcess standin;
        // A 400-byte file-size limit leaves room for the journal lines of short calls but not for
        // a call with a 600-byte parameter.
        standin.setLimit(RLIMIT_FSIZE, {400, 400});
        QVERIFY(standin.start());
        Client client;
        QVERIFY(client.connected());
        const QByteArray version("{\"reply\":\"7.0\"}");
        QCOMPARE(client.ask(versionEvent), version);
        const QByteArray tooLong = script("activate", 168, "[\"" + QByteArray(600, 'x') + "\"]");
        // Both long calls fail the same way, yet stderr below must report the failure only once.
        for (int i = 0; i < 2; ++i) {
            const QByteArray reply = client.ask(tooLong);
            QVERIFY2(reply.startsWith(errorStart) && reply.contains("cannot write the journal"),
                     reply.constData());
        }
        // Short calls still get journaled after the failures.
        QCOMPARE(client.ask(versionEvent), version);
        QCOMPARE(standin.process().state(), QProcess::Running);
        QFile journal(standin.journalPath());
        QVERIFY(journal.open(QIODevice::ReadOnly));
        const QByteArray bytes = journal.readAll();
        // The journal ends in a line feed and holds only the two version lines, so no part of the
        // long lines remains.
        QVERIFY(bytes.endsWith('\n'));
        const QList<QByteArray> lines = bytes.chopped(1).split('\n');
        QCOMPARE(lines.size(), 2);
        for (const QByteArray &line : lines)
            QCOMPARE(QJsonDocument::fromJson(line).object().value(u"reply").toString(), u"7.0");
        QCOMPARE(standin.stop(), 0);
        // stop() comes first so that all of stderr can be read.
        QCOMPARE(standin.process().readAllStandardError().count("cannot write the journal"), 1);
    }

    // The error says what became of the line that could not be written: a file-size limit
    // lets part of it in, which is taken back; a full device takes none of it.
    void aJournalFailureSaysWhatWasWritten_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("sizeLimit"); // bytes; 0 for none
        QTest::addColumn<QByteArray>("fate");
        // The first row keeps the default journal and sets a 400-byte limit; the second sets no
        // limit and points the journal at /dev/full.
        QTest::newRow("part written")
            << QStringList() << 400 << QByteArray("; the part of the line written was taken back");
        QTest::newRow("nothing written") << QStringList{"--journal", "/dev/full"} << 0
                                         << QByteArray("; nothing of the line was written");
    }
    void aJournalFailureSaysWhatWasWritten()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, sizeLimit);
        QFETCH(QByteArray, fate);
        StandinProcess standin(arguments);
        if (sizeLimit > 0)
            standin.setLimit(RLIMIT_FSIZE, {rlim_t(sizeLimit), rlim_t(sizeLimit)});
        QVERIFY(standin.start());
        Client client;
        QVERIFY(client.connected());
        const QByteArray reply =
            client.ask(script("activate", 168, "[\"" + QByteArray(600, 'x') + "\"]"));
        // The fate text must end the error, followed only by the closing quote and brace.
        QVERIFY2(reply.startsWith(errorStart) && reply.endsWith(fate + "\"}"), reply.constData());
        QCOMPARE(standin.stop(), 0);
        // The same text ends a line on stderr.
        QVERIFY(standin.process().readAllStandardError().contains(fate + '\n'));
    }

    // A stand-in killed while writing a long line leaves its first part: readers skip it.
    void journalReadersIgnoreALastPieceWithoutLineFeed()
    {
        StandinProcess standin;
        QVERIFY(standin.start());
        Client client;
        QVERIFY(client.connected());
        QCOMPARE(client.ask(versionEvent), QByteArray("{\"reply\":\"7.0\"}"));
        // After the kill the test appends the start of a message with no line feed, as a writer
        // killed mid-line leaves it.
        standin.kill();
        QFile journal(standin.journalPath());
        QVERIFY(journal.open(QIODevice::Append));
        journal.write("{\"script\":\"makedocuTan\",\"id\":174,\"par");
        journal.close();
        // journalLines() and journal() drop the unfinished last piece and keep the one whole line.
        QCOMPARE(standin.journalLines().size(), 1);
        QCOMPARE(standin.journal().first().value(u"reply").toString(), u"7.0");
    }

    // A placement naming a PDF on which the PDF library spins keeps the stand-in's worker busy:
    // the stand-in still stops on SIGTERM, and no worker outlives it, even when it is killed.
    void spinningPdfNeitherHangsNorOutlives_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        // With SIGKILL the process cannot react at all, yet its worker must still end.
        QTest::newRow("SIGKILL") << SIGKILL;
    }
    void spinningPdfNeitherHangsNorOutlives()
    {
        QFETCH(int, signal);
        QTemporaryDir files;
        const QString damaged = damagedpdf::make(files.path(), damagedpdf::Damage::CatalogQuote);
        QVERIFY(!damaged.isEmpty());
        StandinProcess standin;
        QVERIFY(standin.start());
        Client client;
        QVERIFY(client.connected());
        // Two pages and a frame on page 2 must exist before page 2 can take a placement.
        QCOMPARE(client.ask(script("makedocupage", 173, "[\"2\",\"210\",\"297\",\"1\",\"3\"]")),
                 QByteArray("{\"reply\":\"true\"}"));
        QCOMPARE(client.ask(script("makerectangle", 176, "[2,\"-3\",\"210\",\"300\",\"423\"]")),
                 QByteArray("{\"reply\":\"true\"}"));
        // Sent without waiting for an answer, since the worker may spin and the answer would not
        // come soon.
        client.send(
            script("SetPDFFit", 183, "[2,\"" + damaged.toUtf8() + "\",\"1\",\"1\",\"1\",\"5.0\"]") +
            '\n');
        const qint64 id = standin.process().processId();
        QList<qint64> workers;
        // Polls /proc up to 100 times at 20 ms, two seconds in all, for the worker child to
        // appear.
        for (int i = 0; i < 100 && workers.isEmpty(); ++i) {
            QTest::qWait(20);
            workers = childrenOf(id);
        }
        QCOMPARE(workers.size(), 1);
        // A short pause so the worker is busy in the PDF library when the signal arrives.
        QTest::qWait(300);
        ::kill(static_cast<pid_t>(id), signal);
        // The wait allows the worker's default time limit plus three seconds.
        const auto limit = int(pdfworker::PdfWorker::DefaultTimeLimit.count());
        QVERIFY(standin.process().waitForFinished(limit + 3000));
        // Exit status and code are checked only for SIGTERM, as SIGKILL ends the process
        // abnormally.
        if (signal == SIGTERM) {
            QCOMPARE(standin.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(standin.process().exitCode(), 0);
        }
        // gone() also accepts a zombie, as it has stopped running.
        QVERIFY(gone(workers.first()));
    }

    void modelOnRequest()
    {
        StandinProcess standin({QStringLiteral("--version"), QStringLiteral("6.0")});
        QVERIFY(standin.start());
        Client client;
        QVERIFY(client.connected());
        QCOMPARE(client.ask(script(
                     "makedocuTyou", 175,
                     "[\"2\",\"426\",\"600\",\"-3\",\"-3\",\"303\",\"216\",\"3\",\"2\",\"2\"]")),
                 QByteArray("{\"reply\":\"true\"}"));
        const QJsonObject reply =
            QJsonDocument::fromJson(client.ask("{\"request\":\"model\"}")).object();
        const QJsonObject model = reply["model"].toObject();
        QCOMPARE(model["version"].toString(), QStringLiteral("6.0"));
        QCOMPARE(model["documents"][0]["columns"].toInt(), 2);
        QCOMPARE(model["documents"][0]["pageCount"].toInt(), 2);
        QCOMPARE(standin.model(), model);      // written to the --model file as well
        QCOMPARE(standin.journal().size(), 1); // a model request is no call
    }

    void badOptionsStopAtOnce_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Each row must be refused while the options are read: an unknown option, a rule naming no
        // script, an option without its value and a negative delay.
        QTest::newRow("unknown option") << QStringList{"--bogus"};
        QTest::newRow("unknown script") << QStringList{"--reply", "noscript=1"};
        QTest::newRow("missing value") << QStringList{"--reply"};
        QTest::newRow("bad delay") << QStringList{"--delay", "SetPDF=-5"};
    }

    void badOptionsStopAtOnce()
    {
        QFETCH(QStringList, arguments);
        QProcess process;
        // The executable is started directly rather than through StandinProcess, since it must
        // exit at once.
        process.start(StandinProcess::executable(), arguments);
        QVERIFY(process.waitForFinished(5000));
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(process.readAllStandardError().contains("usage: indesign-standin"));
        // A refused start must leave no socket file.
        QVERIFY(!QFileInfo::exists(StandinProcess::socketPath()));
    }

    void onlyItsOwnUserCanConnect()
    {
        StandinProcess standin;
        QVERIFY(standin.start());
        const QFileInfo socket(StandinProcess::socketPath());
        // The socket file may grant nothing to group or others; only owner bits may be set.
        QCOMPARE(socket.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
        // Only root may switch the child to another user id.
        if (::getuid() != 0)
            QSKIP("connecting as another user needs root to change user");
        // A child turned into another user tries to connect.
        const QByteArray path = QFile::encodeName(socket.filePath());
        // The result travels back as the child's exit code; _exit ends the child without running
        // the test process's Qt cleanup.
        const pid_t child = ::fork();
        if (child == 0) {
            // Exit code 2 means the user switch failed, which the parent's check for 0 counts as a
            // failure.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // strncpy leaves the last byte of the zeroed address untouched, so the path stays
            // terminated even when cut.
            std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
            // Exit code 0 means the connection was refused, which is what the parent expects; 1
            // means it got through.
            const bool connected =
                ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
            ::_exit(connected ? 1 : 0);
        }
        int status = 0;
        // waitpid reaps the child; WIFEXITED keeps a crashed child from passing as success.
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

QTEST_GUILESS_MAIN(TestStandinProcess)
#include "tst_standinprocess.moc"
