#include "platform/LocalSocketScripting.h"

#include "platform/PrivateSocket.h"
#include "platform/ScriptWire.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace platform {

namespace {

[[nodiscard]] int remainingMs(const QDeadlineTimer &deadline)
{
    return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

} // namespace

LocalSocketScripting::LocalSocketScripting(QString scriptTarget, std::chrono::milliseconds timeout)
    : m_scriptTarget(std::move(scriptTarget)), m_timeout(timeout)
{
}

LocalSocketScripting::~LocalSocketScripting() = default;

QString LocalSocketScripting::runScript(const ScriptRequest &request)
{
    const std::optional<QByteArray> line =
        exchange(m_scriptTarget, scriptwire::encodeScriptRequest(request));
    if (!line)
        return {};
    return scriptwire::decodeReply(*line).value_or(QString());
}

std::optional<QString> LocalSocketScripting::sendAppleEvent(const AppleEvent &event)
{
    const std::optional<QByteArray> message = scriptwire::encodeAppleEvent(event);
    if (!message)
        return std::nullopt;
    const std::optional<QByteArray> line = exchange(event.targetSignature(), *message);
    if (!line)
        return std::nullopt;
    // The event was delivered and answered; an error reply carries no direct parameter.
    return scriptwire::decodeReply(*line).value_or(QString());
}

QLocalSocket *LocalSocketScripting::connectedSocket(const QString &signature,
                                                    std::chrono::milliseconds timeout)
{
    std::unique_ptr<QLocalSocket> &socket = m_sockets[signature];
    if (!socket)
        socket = std::make_unique<QLocalSocket>();
    if (socket->state() == QLocalSocket::ConnectedState) {
        // A connection kept from an earlier call may have been closed by a target that has
        // quit since; polling once notices that before anything is written to it.
        socket->waitForReadyRead(0);
        if (socket->state() == QLocalSocket::ConnectedState && socket->bytesAvailable() == 0)
            return socket.get();
    }
    socket->abort();
    socket->connectToServer(privatesocket::applicationSocketPath(signature));
    if (!socket->waitForConnected(static_cast<int>(timeout.count()))) {
        socket->abort();
        return nullptr;
    }
    return socket.get();
}

std::optional<QByteArray> LocalSocketScripting::exchange(const QString &signature,
                                                         const QByteArray &message)
{
    const QDeadlineTimer deadline(m_timeout, Qt::PreciseTimer);
    QLocalSocket *socket = connectedSocket(signature, m_timeout);
    if (!socket)
        return std::nullopt;

    const auto fail = [socket]() -> std::optional<QByteArray> {
        // Whatever the target still sends for this call must not be taken for the next reply.
        socket->abort();
        return std::nullopt;
    };

    if (socket->write(message) != message.size())
        return fail();
    while (socket->bytesToWrite() > 0) {
        if (!socket->waitForBytesWritten(remainingMs(deadline)))
            return fail();
    }
    while (!socket->canReadLine()) {
        if (socket->bytesAvailable() > scriptwire::maximumReplyBytes)
            return fail();
        // Returns at once when the target closes the connection or dies.
        if (!socket->waitForReadyRead(remainingMs(deadline)) && !socket->canReadLine())
            return fail();
    }
    QByteArray line = socket->readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    return line;
}

} // namespace platform
