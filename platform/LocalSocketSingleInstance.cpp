#include "platform/LocalSocketSingleInstance.h"

#include "platform/DocumentHandOver.h"
#include "platform/PrivateSocket.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QVariant>

namespace platform {

namespace {

// Set on a connection whose documents were taken.
constexpr const char *answeredProperty = "pq_answered";

int remainingMs(const QDeadlineTimer &deadline)
{
    return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

} // namespace

LocalSocketSingleInstance::LocalSocketSingleInstance(QString socketPath,
                                                     std::chrono::milliseconds replyTimeout,
                                                     std::chrono::milliseconds idleLimit)
    : m_socketPath(std::move(socketPath)), m_replyTimeout(replyTimeout), m_idleLimit(idleLimit)
{
    connect(&m_server, &PrivateServer::connected, this,
            &LocalSocketSingleInstance::acceptConnection);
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
    QString error;
    return m_server.listen(m_socketPath, &error) == privatesocket::Listening::Yes;
}

void LocalSocketSingleInstance::takeWhatWasSent()
{
    m_server.acceptWaiting();
    for (QLocalSocket *socket : findChildren<QLocalSocket *>(Qt::FindDirectChildrenOnly)) {
        if (socket->property(answeredProperty).toBool())
            continue;
        // Reads what has arrived without waiting; its readyRead reads the message.
        socket->waitForReadyRead(0);
        readHandOver(*socket);
    }
}

void LocalSocketSingleInstance::stopTakingHandOvers()
{
    m_server.close();
    // Closed without an answer, a launch knows that its documents were not taken.
    for (QLocalSocket *socket : findChildren<QLocalSocket *>(Qt::FindDirectChildrenOnly)) {
        if (!socket->property(answeredProperty).toBool())
            socket->abort();
    }
}

void LocalSocketSingleInstance::acceptConnection(QLocalSocket *socket)
{
    socket->setParent(this);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto *idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setTimerType(Qt::PreciseTimer);
    idle->setInterval(m_idleLimit);
    connect(idle, &QTimer::timeout, socket, &QLocalSocket::abort);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle] {
        idle->start();
        readHandOver(*socket);
    });
    idle->start();
    readHandOver(*socket);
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
    // Queued before the launch hears that they were taken, so that nothing that ends the
    // program can come between the answer and the queue.
    if (m_handler)
        m_handler(*paths);
    socket.setProperty(answeredProperty, true);
    socket.write(handover::Acknowledgement.data(), handover::Acknowledgement.size());
    socket.flush();
    socket.disconnectFromServer();
}

std::unique_ptr<SingleInstance> makeSingleInstance()
{
    return std::make_unique<LocalSocketSingleInstance>(handover::instanceSocketPath());
}

} // namespace platform
