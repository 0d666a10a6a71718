#include "platform/LocalSocketSingleInstance.h"

#include "platform/DocumentHandOver.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool isSocketFile(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

bool sameUser(const QLocalSocket &socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                        &credentials, &size) == 0 &&
           credentials.uid == ::getuid();
}

bool answers(const QString &path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    const bool connected = probe.waitForConnected(1000);
    probe.abort();
    return connected;
}

int remainingMs(const QDeadlineTimer &deadline)
{
    return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

} // namespace

LocalSocketSingleInstance::LocalSocketSingleInstance(QString socketPath,
                                                     std::chrono::milliseconds replyTimeout)
    : m_socketPath(std::move(socketPath)), m_replyTimeout(replyTimeout)
{
    // No access options: with them Qt would silently take over a name that is still alive.
    m_server.setSocketOptions(QLocalServer::NoOptions);
    connect(&m_server, &QLocalServer::newConnection, this,
            &LocalSocketSingleInstance::acceptConnections);
}

LocalSocketSingleInstance::~LocalSocketSingleInstance()
{
    m_server.close();
}

bool LocalSocketSingleInstance::handOver(const QStringList &absolutePaths)
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(1000))
        return false;
    const QDeadlineTimer deadline(m_replyTimeout, Qt::PreciseTimer);
    const QByteArray message = handover::encodeDocuments(absolutePaths);
    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(deadline)))
            return false;
    }
    // A running instance that is busy answers late; what it has been sent it reads later.
    QByteArray reply;
    while (!reply.contains('\n') && !deadline.hasExpired()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(remainingMs(deadline)))
            break;
        reply += socket.readAll();
    }
    if (reply == handover::Acknowledgement)
        return true;
    // Still connected and silent: the instance is busy and will read the documents later.
    // Gone without an answer: it did not take them.
    return reply.isEmpty() && socket.state() == QLocalSocket::ConnectedState;
}

bool LocalSocketSingleInstance::listenPrivately()
{
    // The runtime folder already keeps other users out; the socket's own mode says so as well.
    const mode_t previous = ::umask(077);
    const bool listening = m_server.listen(m_socketPath);
    ::umask(previous);
    return listening;
}

bool LocalSocketSingleInstance::becomeRunningInstance(DocumentsHandler handler)
{
    m_handler = std::move(handler);
    if (listenPrivately())
        return true;
    // A killed instance leaves its socket behind; only a socket that nobody answers on is
    // removed, and never a file of another kind.
    if (m_server.serverError() == QAbstractSocket::AddressInUseError && !answers(m_socketPath) &&
        isSocketFile(m_socketPath) && QFile::remove(m_socketPath))
        return listenPrivately();
    return false;
}

void LocalSocketSingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!sameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readHandOver(*socket); });
        readHandOver(*socket);
    }
}

void LocalSocketSingleInstance::readHandOver(QLocalSocket &socket)
{
    if (!socket.canReadLine()) {
        if (socket.bytesAvailable() > handover::MaximumMessageSize)
            socket.abort();
        return;
    }
    const std::optional<QStringList> paths =
        handover::decodeDocuments(socket.readLine(handover::MaximumMessageSize + 1).chopped(1));
    if (!paths) {
        socket.abort();
        return;
    }
    socket.write(handover::Acknowledgement.data(), handover::Acknowledgement.size());
    socket.flush();
    socket.disconnectFromServer();
    // The documents are opened from the event loop, after the launch has its answer: opening
    // them may show messages and wait for the operator.
    QTimer::singleShot(0, this, [this, documents = *paths] {
        if (m_handler)
            m_handler(documents);
    });
}

std::unique_ptr<SingleInstance> makeSingleInstance()
{
    return std::make_unique<LocalSocketSingleInstance>(handover::instanceSocketPath());
}

} // namespace platform
