// The local-socket layer against peers that misbehave in the ways a dying or hung application
// does.

#include "platform/AppleEvent.h"
#include "platform/LocalSocketScripting.h"
#include "platform/PrivateSocket.h"
#include "platform/ScriptWire.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

// A peer on the application's socket, on a thread of its own, that takes one message and then
// does what it was told: answer some bytes (in pieces), or hang up, or say nothing.
class Peer {
public:
    // What the peer does after reading the request: Answer writes each piece and then closes,
    // HangUp closes at once, and Silence keeps the connection open until the peer is destroyed.
    enum class Then { Answer, HangUp, Silence };

    Peer(Then then, QList<QByteArray> pieces = {}) : m_then(then), m_pieces(std::move(pieces))
    {
        // The socket path the scripting layer uses for the name "InDn", so the
        // LocalSocketScripting objects below connect to this peer.
        const QByteArray path =
            QFile::encodeName(privatesocket::applicationSocketPath(QStringLiteral("InDn")));
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path was zeroed when the address was value-initialised, and at most its size less
        // one byte is copied, so the path stays terminated. The unlink below removes a socket file
        // left by an earlier peer, which would otherwise make bind fail.
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        ::unlink(path.constData());
        m_ready = ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                  ::listen(m_listener, 4) == 0;
        m_path = path;
        // The thread starts only once bind and listen have succeeded; otherwise ready() is false
        // and the destructor finds nothing to join.
        if (m_ready)
            m_thread = std::thread([this] { serve(); });
    }

    ~Peer()
    {
        // This is set before joining so that a Silence peer leaves its waiting loop. Shutting the
        // listener down lets an accept that no client reached return, so the join does not wait
        // for ever.
        m_done = true;
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
        ::unlink(m_path.constData());
    }

    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] QByteArray received() const { return m_received; }

private:
    void serve()
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        char buffer[4096];
        // A request ends at its first newline; reading also stops when the client closes or a read
        // fails.
        while (!m_received.contains('\n')) {
            const auto n = ::read(client, buffer, sizeof buffer);
            if (n <= 0)
                break;
            m_received.append(buffer, n);
        }
        if (m_then == Then::Answer) {
            for (const QByteArray &piece : m_pieces) {
                [[maybe_unused]] const auto written =
                    ::write(client, piece.constData(), piece.size());
                // The pause between pieces makes the client see the answer arrive over several
                // reads.
                std::this_thread::sleep_for(20ms);
            }
        }
        while (m_then == Then::Silence && !m_done)
            std::this_thread::sleep_for(10ms);
        ::close(client);
    }

    Then m_then;
    QList<QByteArray> m_pieces;
    int m_listener = -1;
    bool m_ready = false;
    QByteArray m_path;
    QByteArray m_received;
    // Atomic because the test thread sets it while the serving thread polls it.
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

platform::AppleEvent versionQuery()
{
    platform::AppleEvent event(QStringLiteral("core"), QStringLiteral("getd"),
                               QStringLiteral("InDn"));
    event.setParameter(platform::keyDirectObject,
                       platform::createPropertySpecifier(QStringLiteral("vers")));
    return event;
}

// The wire form the peer receives in answerInPieces shows this id and the empty parameter list.
const platform::ScriptRequest versioncheck{195, QStringLiteral("versioncheck"), {}};

} // namespace

class TestLocalSocketScripting : public QObject {
    Q_OBJECT

private slots:
    void noListener()
    {
        platform::LocalSocketScripting scripting;
        // With no peer listening, both calls fail: the script gives an empty result and the event
        // gets no reply at all.
        QCOMPARE(scripting.runScript(versioncheck), QString());
        QCOMPARE(scripting.sendAppleEvent(versionQuery()), std::nullopt);
    }

    void answerInPieces()
    {
        // The answer is split inside a key and inside the value, so the reply must be assembled
        // across reads up to the newline.
        Peer peer(Peer::Then::Answer, {"{\"rep", "ly\":\"6", ".0\"}\n"});
        QVERIFY(peer.ready());
        platform::LocalSocketScripting scripting;
        QCOMPARE(scripting.runScript(versioncheck), QStringLiteral("6.0"));
        QCOMPARE(peer.received(),
                 QByteArray("{\"script\":\"versioncheck\",\"id\":195,\"params\":[]}\n"));
    }

    void errorReply()
    {
        {
            Peer peer(Peer::Then::Answer, {"{\"error\":\"no\"}\n"});
            QVERIFY(peer.ready());
            platform::LocalSocketScripting scripting;
            QCOMPARE(scripting.runScript(versioncheck), QString());
        }
        // An event that reached its target was sent, even when the target could not handle it.
        Peer peer(Peer::Then::Answer, {"{\"error\":\"no\"}\n"});
        QVERIFY(peer.ready());
        platform::LocalSocketScripting scripting;
        // An error answer makes the event call return an empty string rather than nullopt, unlike
        // a peer that never answers.
        QCOMPARE(scripting.sendAppleEvent(versionQuery()), QString());
    }

    void peerHangsUpWithoutAnswer()
    {
        for (const bool event : {false, true}) {
            Peer peer(Peer::Then::HangUp);
            QVERIFY(peer.ready());
            platform::LocalSocketScripting scripting;
            QElapsedTimer clock;
            clock.start();
            if (event)
                QCOMPARE(scripting.sendAppleEvent(versionQuery()), std::nullopt);
            else
                QCOMPARE(scripting.runScript(versioncheck), QString());
            // A hang-up must be noticed at once, not by waiting out the default time-out.
            QVERIFY(clock.elapsed() < 5000);
        }
    }

    void answerCutOffByHangUp()
    {
        Peer peer(Peer::Then::Answer, {"{\"reply\":\"tr"});
        QVERIFY(peer.ready());
        platform::LocalSocketScripting scripting;
        // A reply cut off before its closing brace and newline counts as no reply.
        QCOMPARE(scripting.runScript(versioncheck), QString());
    }

    void silentPeerMeetsTheTimeOut()
    {
        Peer peer(Peer::Then::Silence);
        QVERIFY(peer.ready());
        platform::LocalSocketScripting scripting(QStringLiteral("InDn"), 300ms);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(scripting.runScript(versioncheck), QString());
        // The call may give up only once the 300 ms have passed; 290 leaves room for timer
        // rounding.
        QVERIFY(clock.elapsed() >= 290);
    }

    void oversizedAnswer()
    {
        // The reply runs past maximumReplyBytes with no newline, and the call must give up rather
        // than read on without end.
        Peer peer(Peer::Then::Answer,
                  {"{\"reply\":\"" + QByteArray(scriptwire::maximumReplyBytes + 10, 'x')});
        QVERIFY(peer.ready());
        platform::LocalSocketScripting scripting;
        QCOMPARE(scripting.runScript(versioncheck), QString());
    }
};

QTEST_GUILESS_MAIN(TestLocalSocketScripting)
#include "tst_localsocketscripting.moc"
