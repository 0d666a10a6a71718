#include "TlsTestServer.h"

#include <QDir>
#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>

namespace {

// A file that cannot be opened gives an empty array, not an error.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The request is complete once the headers and Content-length bytes of body are in.
bool requestComplete(const QByteArray &received)
{
    // Until the empty line arrives the headers are unfinished, so nothing is answered.
    const qsizetype headerEnd = received.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    // The name is matched case-sensitively. A request without it, or with it only in the body
    // (after headerEnd), is complete once the headers are in.
    const QByteArray marker = "\r\nContent-length: ";
    const qsizetype at = received.indexOf(marker);
    if (at < 0 || at > headerEnd)
        return true;
    const qsizetype valueStart = at + marker.size();
    const qsizetype lineEnd = received.indexOf("\r\n", valueStart);
    // Text that is not a number reads as 0. Example: with "Content-length: 36" and headerEnd 196,
    // the body starts at 200 and is complete at 236 bytes.
    const qsizetype length = received.mid(valueStart, lineEnd - valueStart).toLongLong();
    return received.size() - (headerEnd + 4) >= length;
}

} // namespace

QString testDataPath(const QString &fileName)
{
    // The files sit under tls/ in the folder named by PQ_TEST_DATA.
    return QDir(qEnvironmentVariable("PQ_TEST_DATA")).filePath(QStringLiteral("tls/") + fileName);
}

update::Endpoint localEndpoint(quint16 port, std::chrono::milliseconds silence)
{
    update::Endpoint endpoint;
    endpoint.host = QStringLiteral("127.0.0.1");
    endpoint.port = port;
    endpoint.caCertificates = QSslCertificate::fromPath(testDataPath(QStringLiteral("ca.pem")));
    endpoint.silenceTimeout = silence;
    return endpoint;
}

// Port 0 lets the system pick a free port; the listener is closed again before the port is
// returned.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

TlsTestServer::TlsTestServer(ServerReply reply, const QString &certificateName)
    : m_reply(std::move(reply))
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(
        QSslCertificate(readAll(testDataPath(certificateName + QStringLiteral(".pem")))));
    tls.setPrivateKey(
        QSslKey(readAll(testDataPath(certificateName + QStringLiteral(".key"))), QSsl::Ec));
    // The server asks for no client certificate.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(tls);
    QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server,
                     [this] { accept(); });
    m_server.listen(QHostAddress::LocalHost, 0);
}

TlsTestServer::~TlsTestServer()
{
    // The timers go first, so no drip callback, which reaches m_reply through this, can fire once
    // the server is gone.
    m_drips.clear();
    for (const QPointer<QSslSocket> &socket : std::as_const(m_sockets)) {
        if (socket)
            socket->abort();
    }
}

bool TlsTestServer::listening() const
{
    return m_server.isListening();
}

quint16 TlsTestServer::port() const
{
    return m_server.serverPort();
}

void TlsTestServer::accept()
{
    while (m_server.hasPendingConnections()) {
        auto *socket = qobject_cast<QSslSocket *>(m_server.nextPendingConnection());
        if (socket == nullptr)
            continue;
        ++m_connections;
        m_sockets.append(socket);
        // The per-socket properties keep each connection's request and answered flag apart.
        socket->setProperty("answered", false);
        QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket] { read(socket); });
        // After a disconnect the socket deletes itself and its QPointer in m_sockets turns null.
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void TlsTestServer::read(QSslSocket *socket)
{
    const QByteArray arrived = socket->readAll();
    m_received.append(arrived);
    QByteArray seen = socket->property("request").toByteArray() + arrived;
    socket->setProperty("request", seen);
    // The flag gives each connection a single answer, even if more bytes follow.
    if (!socket->property("answered").toBool() && requestComplete(seen)) {
        socket->setProperty("answered", true);
        answer(socket);
    }
}

void TlsTestServer::answer(QSslSocket *socket)
{
    // With answer false nothing is written and the connection stays open, so only the client's own
    // time-out ends it.
    if (!m_reply.answer)
        return;
    if (m_reply.drip.count() <= 0) {
        socket->write(m_reply.bytes);
        if (m_reply.close)
            socket->disconnectFromHost();
        return;
    }
    auto timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::PreciseTimer);
    QTimer *const drip = timer.get();
    QPointer<QSslSocket> target = socket;
    socket->write(m_reply.bytes.left(m_reply.dripFrom));
    // The position is shared by the lambda's copies. Example: 23 bytes with dripFrom 19 send 19
    // now, then indexes 19 to 22 one per tick; the fifth tick stops the timer.
    auto next = std::make_shared<qsizetype>(m_reply.dripFrom);
    QObject::connect(drip, &QTimer::timeout, drip, [this, drip, target, next] {
        if (!target) {
            drip->stop();
            return;
        }
        if (*next < m_reply.bytes.size()) {
            target->write(m_reply.bytes.mid((*next)++, 1));
            return;
        }
        drip->stop();
        if (m_reply.close)
            target->disconnectFromHost();
    });
    drip->start(m_reply.drip);
    m_drips.push_back(std::move(timer));
}
