#include "standin/StandinConnection.h"

#include "standin/ScriptHost.h"
#include "standin/WireMessage.h"

#include <QLocalSocket>

namespace standin {

StandinConnection::StandinConnection(QLocalSocket *socket, ScriptHost &host, QObject *parent)
    : QObject(parent), m_socket(socket), m_host(host)
{
    m_socket->setParent(this);
    m_incomplete.setSingleShot(true);
    m_incomplete.setTimerType(Qt::PreciseTimer);
    m_incomplete.setInterval(incompleteMessageTimeoutMs);
    connect(&m_incomplete, &QTimer::timeout, this,
            [this] { giveUp(QStringLiteral("message cut off: no line feed came")); });
    m_held.setSingleShot(true);
    m_held.setTimerType(Qt::PreciseTimer);
    connect(&m_held, &QTimer::timeout, this, &StandinConnection::sendHeldAnswer);
    connect(m_socket, &QLocalSocket::readyRead, this, &StandinConnection::readMessages);
    connect(m_socket, &QLocalSocket::disconnected, this, &QObject::deleteLater);
    readMessages();
}

void StandinConnection::readMessages()
{
    if (m_held.isActive())
        return;
    // Read no more than one message's worth at a time, so a flood is refused before it is kept.
    while (m_socket->bytesAvailable() > 0 || m_pending.contains('\n')) {
        if (!m_pending.contains('\n')) {
            m_pending += m_socket->read(
                std::min(m_socket->bytesAvailable(), maximumMessageBytes + 1 - m_pending.size()));
        }
        qsizetype start = 0;
        for (qsizetype end = m_pending.indexOf('\n'); end >= 0 && !m_held.isActive();
             end = m_pending.indexOf('\n', start)) {
            const ScriptHost::Answer answer =
                m_host.handle(QByteArrayView(m_pending).sliced(start, end - start));
            start = end + 1;
            if (answer.delayMs > 0) {
                m_heldAnswer = answer.line;
                m_held.start(answer.delayMs);
            } else {
                m_socket->write(answer.line);
            }
        }
        // Answer now rather than on the next turn of the event loop: the caller is waiting.
        if (start > 0)
            m_socket->flush();
        m_pending.remove(0, start);
        if (m_held.isActive())
            break;
        if (m_pending.size() > maximumMessageBytes) {
            giveUp(QStringLiteral("message longer than %1 bytes").arg(maximumMessageBytes));
            return;
        }
    }
    // While an answer is held, what follows it waits unread rather than counting as cut off.
    if (m_pending.isEmpty() || m_held.isActive())
        m_incomplete.stop();
    else
        m_incomplete.start();
}

void StandinConnection::sendHeldAnswer()
{
    // A client that went away meanwhile gets nothing; the call has run and is journaled.
    if (m_socket->state() != QLocalSocket::ConnectedState)
        return;
    m_socket->write(m_heldAnswer);
    m_socket->flush();
    m_heldAnswer.clear();
    readMessages();
}

void StandinConnection::giveUp(const QString &error)
{
    m_incomplete.stop();
    m_socket->write(m_host.reject(error, m_pending));
    m_pending.clear();
    disconnect(m_socket, &QLocalSocket::readyRead, this, &StandinConnection::readMessages);
    m_socket->disconnectFromServer();
}

} // namespace standin
