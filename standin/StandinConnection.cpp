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
    connect(m_socket, &QLocalSocket::readyRead, this, &StandinConnection::readMessages);
    connect(m_socket, &QLocalSocket::disconnected, this, &QObject::deleteLater);
    readMessages();
}

void StandinConnection::readMessages()
{
    // Read no more than one message's worth at a time, so a flood is refused before it is kept.
    while (m_socket->bytesAvailable() > 0) {
        m_pending += m_socket->read(
            std::min(m_socket->bytesAvailable(), maximumMessageBytes + 1 - m_pending.size()));
        qsizetype start = 0;
        for (qsizetype end = m_pending.indexOf('\n'); end >= 0;
             end = m_pending.indexOf('\n', start)) {
            m_socket->write(m_host.handle(QByteArrayView(m_pending).sliced(start, end - start)));
            start = end + 1;
        }
        // Answer now rather than on the next turn of the event loop: the caller is waiting.
        if (start > 0)
            m_socket->flush();
        m_pending.remove(0, start);
        if (m_pending.size() > maximumMessageBytes) {
            giveUp(QStringLiteral("message longer than %1 bytes").arg(maximumMessageBytes));
            return;
        }
    }
    if (m_pending.isEmpty())
        m_incomplete.stop();
    else
        m_incomplete.start();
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
