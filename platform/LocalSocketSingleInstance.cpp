#include "platform/LocalSocketSingleInstance.h"

#include "platform/DocumentHandOver.h"
#include "platform/PrivateSocket.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {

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

bool LocalSocketSingleInstance::becomeRunningInstance(DocumentsHandler handler)
{
    m_handler = std::move(handler);
    return privatesocket::listen(m_server, m_socketPath) == privatesocket::Listening::Yes;
}

void LocalSocketSingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!privatesocket::peerIsThisUser(*socket)) {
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
