// One running instance per user: a later launch hands its documents over through a local
// socket in the user's runtime folder and ends.
#include "platform/DocumentHandOver.h"
#include "platform/LocalSocketSingleInstance.h"
#include "tests/support/ChildLimit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <deque>
#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// A socket file that nobody listens on, as a killed instance leaves behind.
bool makeStaleSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= qsizetype(sizeof address.sun_path)) {
        ::close(fd);
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), name.size());
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

    QString m_path;

    // A later launch of the program itself, from the given folder.
    int launch(const QStringList &arguments, const QString &folder, qint64 *ms = nullptr)
    {
        QProcess process;
        process.setWorkingDirectory(folder);
        QElapsedTimer timer;
        timer.start();
        process.start(QStringLiteral(PQ_PROGRAM_PATH), arguments);
        // The running instance answers from this test's event loop.
        const bool finished =
            QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20'000);
        if (ms)
            *ms = timer.elapsed();
        if (!finished) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

private slots:
    void init()
    {
        m_path = handover::instanceSocketPath();
        QFile::remove(m_path);
    }

    void messageRoundTrip()
    {
        const QStringList paths{"/tmp/見本 a.pdf", "/tmp/it's \"q\".eps", "/tmp/two\nlines.pdf",
                                ""};
        const QByteArray message = handover::encodeDocuments(paths);
        QVERIFY(message.endsWith('\n'));
        QCOMPARE(message.count('\n'), 1);
        QCOMPARE(handover::decodeDocuments(message.chopped(1)), paths);
        QCOMPARE(handover::decodeDocuments(handover::encodeDocuments({}).chopped(1)),
                 QStringList());
    }

    void rejectsOtherMessages_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("not JSON") << QByteArray("hello");
        QTest::newRow("array") << QByteArray("[\"/a.pdf\"]");
        QTest::newRow("no list") << QByteArray("{\"open\":\"/a.pdf\"}");
        QTest::newRow("number in the list") << QByteArray("{\"open\":[1]}");
        QTest::newRow("other key") << QByteArray("{\"close\":[]}");
    }
    void rejectsOtherMessages()
    {
        QFETCH(QByteArray, line);
        QVERIFY(!handover::decodeDocuments(line));
    }

    void nobodyToHandOverTo()
    {
        platform::LocalSocketSingleInstance instance(m_path);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!instance.handOver({QStringLiteral("/a.pdf")}));
        QVERIFY(timer.elapsed() < 1000);
    }

    void socketIsPrivate()
    {
        platform::LocalSocketSingleInstance running(m_path);
        QVERIFY(running.becomeRunningInstance([](const QStringList &) {}));
        QVERIFY(m_path.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/'));
        QCOMPARE(QFileInfo(m_path).permissions() &
                     (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                      QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }

    // The program launched a second time hands its documents to this running instance and
    // ends; relative paths are made absolute in the launch's own working folder.
    void secondLaunchHandsOver_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expected"); // "%1" stands for the launch's folder
        QTest::newRow("two files") << QStringList{"a.pdf", "/data/見本 b.eps"}
                                   << QStringList{"%1/a.pdf", "/data/見本 b.eps"};
        QTest::newRow("file URL") << QStringList{"file:///data/x%20y.pdf"}
                                  << QStringList{"/data/x y.pdf"};
        QTest::newRow("no documents") << QStringList() << QStringList();
    }
    void secondLaunchHandsOver()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expected);
        QTemporaryDir folder;
        QList<QStringList> received;
        platform::LocalSocketSingleInstance running(m_path);
        QVERIFY(running.becomeRunningInstance(
            [&received](const QStringList &paths) { received << paths; }));
        qint64 ms = 0;
        QCOMPARE(launch(arguments, folder.path(), &ms), 0);
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.first(), expected.replaceInStrings(QStringLiteral("%1"), folder.path()));
        qInfo("the second launch ended after %lld ms", ms);
    }

    void staleSocketIsTakenOver()
    {
        QVERIFY(makeStaleSocket(m_path));
        QVERIFY(QFileInfo::exists(m_path));
        platform::LocalSocketSingleInstance instance(m_path);
        QVERIFY(!instance.handOver({}));
        QStringList received;
        QVERIFY(
            instance.becomeRunningInstance([&](const QStringList &paths) { received = paths; }));
        // In one thread the running instance answers only after the hand-over has waited.
        platform::LocalSocketSingleInstance later(m_path, 200ms);
        QVERIFY(later.handOver({QStringLiteral("/x.pdf")}));
        QTRY_COMPARE(received, QStringList{"/x.pdf"});
    }

    void otherFileIsLeftAlone()
    {
        QFile other(m_path);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("not a socket");
        other.close();
        platform::LocalSocketSingleInstance instance(m_path);
        QVERIFY(!instance.becomeRunningInstance([](const QStringList &) {}));
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("not a socket"));
    }

    void liveInstanceIsNotTakenOver()
    {
        int firstCalls = 0;
        platform::LocalSocketSingleInstance first(m_path);
        QVERIFY(first.becomeRunningInstance([&](const QStringList &) { ++firstCalls; }));
        platform::LocalSocketSingleInstance second(m_path, 200ms);
        QVERIFY(!second.becomeRunningInstance([](const QStringList &) { QFAIL("taken over"); }));
        QVERIFY(second.handOver({}));
        QTRY_COMPARE(firstCalls, 1);
    }

    void malformedMessageIsDropped()
    {
        bool called = false;
        platform::LocalSocketSingleInstance running(m_path);
        QVERIFY(running.becomeRunningInstance([&](const QStringList &) { called = true; }));
        QLocalSocket socket;
        socket.connectToServer(m_path);
        QVERIFY(socket.waitForConnected(1000));
        socket.write("{\"open\":[1,2]}\n");
        QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
        QTest::qWait(50);
        QVERIFY(!called);
    }

    void silentConnectionIsClosed()
    {
        platform::LocalSocketSingleInstance running(m_path, 5000ms, 200ms);
        QVERIFY(running.becomeRunningInstance([](const QStringList &) {}));
        QLocalSocket silent;
        silent.connectToServer(m_path);
        QVERIFY(silent.waitForConnected(1000));
        QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QLocalSocket::UnconnectedState, 3000);
    }

    // Documents that came while the instance was busy past the idle limit are still taken.
    void busyPastTheIdleLimitStillTakesTheDocuments()
    {
        QStringList received;
        platform::LocalSocketSingleInstance running(m_path, 5000ms, 100ms);
        QVERIFY(running.becomeRunningInstance([&](const QStringList &paths) { received = paths; }));
        QLocalSocket launch;
        launch.connectToServer(m_path);
        QVERIFY(launch.waitForConnected(1000));
        QTest::qWait(50); // accepted: the idle limit runs
        launch.write(handover::encodeDocuments({QStringLiteral("/late.pdf")}));
        QVERIFY(launch.waitForBytesWritten(1000));
        QThread::msleep(300);
        QTRY_COMPARE(received, QStringList{"/late.pdf"});
    }

    // Idle clients use up the running instance's descriptors: Qt then closes its server and
    // removes the socket. It listens again at once, closes the idle connections after the idle
    // limit, and a later launch hands over again.
    void keepsListeningWhenDescriptorsRunOut()
    {
        QProcess running;
        limitChild(running, RLIMIT_NOFILE, {32, 32});
        running.start(QStringLiteral(PQ_RUNNING_INSTANCE_PATH), {QStringLiteral("300")});
        QVERIFY(running.waitForReadyRead(5000));
        QCOMPARE(running.readLine(), QByteArray("listening\n"));
        std::deque<QLocalSocket> idle;
        for (int i = 0; i < 64; ++i)
            idle.emplace_back().connectToServer(m_path);
        QByteArray errors;
        QTRY_VERIFY_WITH_TIMEOUT(
            (errors += running.readAllStandardError()).contains("listening again"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(platform::LocalSocketSingleInstance(m_path, 1000ms)
                                     .handOver({QStringLiteral("/after.pdf")}),
                                 5000);
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += running.readAllStandardOutput()).contains("/after.pdf"),
                                 5000);
        QVERIFY(QFileInfo::exists(m_path));
        running.kill();
        running.waitForFinished();
    }

    // An instance that is busy reads the documents later: the launch still ends in time. One
    // that closes without an answer did not take them.
    void instanceThatDoesNotAnswer_data()
    {
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("busy") << false << true;
        QTest::newRow("closes") << true << false;
    }
    void instanceThatDoesNotAnswer()
    {
        QFETCH(bool, closes);
        QFETCH(bool, handedOver);
        QLocalServer server;
        QVERIFY(server.listen(m_path));
        QList<QLocalSocket *> accepted;
        connect(&server, &QLocalServer::newConnection, this, [&] {
            QLocalSocket *socket = server.nextPendingConnection();
            accepted << socket;
            if (closes)
                socket->abort();
        });
        // The hand-over blocks this thread, so the server accepts only if it closes; the busy
        // one never gets to run, like an instance waiting on InDesign.
        platform::LocalSocketSingleInstance launchLater(m_path, 300ms);
        if (closes) {
            QLocalSocket probe;
            probe.connectToServer(m_path);
            QVERIFY(probe.waitForConnected(1000));
            QTRY_COMPARE(accepted.size(), 1);
            server.close();
            QVERIFY(!launchLater.handOver({QStringLiteral("/a.pdf")}));
            return;
        }
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(launchLater.handOver({QStringLiteral("/a.pdf")}), handedOver);
        QVERIFY(timer.elapsed() < 2000);
        QTRY_COMPARE(accepted.size(), 1);
        QTRY_VERIFY(accepted.first()->canReadLine());
        QCOMPARE(handover::decodeDocuments(accepted.first()->readLine().chopped(1)),
                 QStringList{"/a.pdf"});
    }

    // An instance that is going away takes no more documents: a later launch runs on its own,
    // and a fresh instance can take its place.
    void stoppedInstanceTakesNoMoreHandOvers()
    {
        QList<QStringList> stoppedReceived;
        platform::LocalSocketSingleInstance stopped(m_path);
        QVERIFY(stopped.becomeRunningInstance(
            [&](const QStringList &paths) { stoppedReceived << paths; }));
        stopped.stopTakingHandOvers();
        QVERIFY(!platform::LocalSocketSingleInstance(m_path, 300ms).handOver({"/a.pdf"}));

        QList<QStringList> freshReceived;
        platform::LocalSocketSingleInstance fresh(m_path);
        QVERIFY(
            fresh.becomeRunningInstance([&](const QStringList &paths) { freshReceived << paths; }));
        // In one thread the fresh instance answers only after the hand-over has waited.
        QVERIFY(platform::LocalSocketSingleInstance(m_path, 200ms).handOver({"/b.pdf"}));
        QTRY_COMPARE(freshReceived, QList<QStringList>{{"/b.pdf"}});
        QCOMPARE(stoppedReceived, QList<QStringList>());
    }

    // The program launched after the instance stopped does not hand over: it becomes the
    // running instance itself, with a window of its own, and takes later launches' documents.
    void launchAfterTheStopRunsOnItsOwn()
    {
        platform::LocalSocketSingleInstance stopped(m_path);
        QVERIFY(stopped.becomeRunningInstance([](const QStringList &) {}));
        stopped.stopTakingHandOvers();
        QVERIFY(!QFileInfo::exists(m_path));
        QTemporaryDir folder;
        QProcess program;
        program.setWorkingDirectory(folder.path());
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(PQ_PROGRAM_PATH));
        const auto end = qScopeGuard([&program] {
            program.kill();
            program.waitForFinished();
        });
        QVERIFY(program.waitForStarted());
        // Until it listens a hand-over fails at once; then it answers from its own event loop.
        QTRY_VERIFY_WITH_TIMEOUT(platform::LocalSocketSingleInstance(m_path).handOver({}), 10'000);
        QCOMPARE(program.state(), QProcess::Running);
    }

    // A launch whose documents the instance had not yet taken when it stopped is closed
    // without an answer, so it runs on its own; its documents never reach the instance.
    void launchNotYetAnsweredIsTurnedAway_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("waiting to be accepted") << false;
        QTest::newRow("accepted, message unfinished") << true;
    }
    void launchNotYetAnsweredIsTurnedAway()
    {
        QFETCH(bool, accepted);
        QList<QStringList> received;
        platform::LocalSocketSingleInstance running(m_path);
        QVERIFY(
            running.becomeRunningInstance([&](const QStringList &paths) { received << paths; }));
        if (!accepted) {
            std::atomic<int> handedOver = -1;
            const std::unique_ptr<QThread> launch(QThread::create([this, &handedOver] {
                handedOver = platform::LocalSocketSingleInstance(m_path, 3000ms)
                                 .handOver({QStringLiteral("/late.pdf")});
            }));
            launch->start();
            // This thread is busy meanwhile, like an instance waiting on InDesign: the launch
            // connects and sends, and nobody accepts it.
            QThread::msleep(300);
            running.stopTakingHandOvers();
            QVERIFY(launch->wait(5000));
            QCOMPARE(handedOver.load(), 0);
        } else {
            QLocalSocket launch;
            launch.connectToServer(m_path);
            QVERIFY(launch.waitForConnected(1000));
            const QByteArray message = handover::encodeDocuments({QStringLiteral("/late.pdf")});
            launch.write(message.left(message.size() / 2));
            QVERIFY(launch.waitForBytesWritten(1000));
            QTRY_COMPARE(running.findChildren<QLocalSocket *>().size(), 1);
            running.stopTakingHandOvers();
            launch.write(message.mid(message.size() / 2));
            QTRY_COMPARE(launch.state(), QLocalSocket::UnconnectedState);
            QCOMPARE(launch.readAll(), QByteArray());
        }
        QTest::qWait(50);
        QCOMPARE(received, QList<QStringList>());
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
