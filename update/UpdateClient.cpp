#include "update/UpdateClient.h"

#include "platform/EventLoop.h"
#include "update/HttpMessage.h"

#include <QNetworkProxy>
#include <QSslConfiguration>

#include <algorithm>

namespace update {

UpdateClient::UpdateClient(Endpoint endpoint) : m_endpoint(std::move(endpoint))
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_endpoint.caCertificates.isEmpty())
        tls.setCaCertificates(m_endpoint.caCertificates);
    m_socket.setSslConfiguration(tls);
    m_socket.setProxy(QNetworkProxy::NoProxy);
    m_socket.setReadBufferSize(maximumReplyBytes + 1);

    m_silence.setSingleShot(true);
    m_silence.setTimerType(Qt::PreciseTimer);
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);

    connect(&m_socket, &QAbstractSocket::connected, this, &UpdateClient::restartSilenceClock);
    connect(&m_socket, &QSslSocket::encrypted, this, &UpdateClient::sendRequest);
    connect(&m_socket, &QIODevice::readyRead, this, &UpdateClient::takeArrivedBytes);
    connect(&m_socket, &QAbstractSocket::disconnected, this, &UpdateClient::finish);
    connect(&m_socket, &QAbstractSocket::errorOccurred, this, &UpdateClient::finish);
    connect(&m_silence, &QTimer::timeout, this, &UpdateClient::finish);
    connect(&m_deadline, &QTimer::timeout, this, &UpdateClient::finish);
}

UpdateClient::~UpdateClient()
{
    m_socket.disconnect(this);
    m_socket.abort();
}

QByteArray UpdateClient::exchange(const QByteArray &request)
{
    m_request = request;
    restartSilenceClock();
    m_deadline.start(m_endpoint.overallLimit);
    m_socket.connectToHostEncrypted(m_endpoint.host, m_endpoint.port);
    // The check blocks its caller, but the event loop must run for the socket. Input is held
    // back meanwhile, so no click, key or menu choice reaches a handler before the check ends;
    // only the socket and the two timers above are served here.
    if (!m_finished) {
        const platform::HandlerTurns turning;
        m_wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    m_silence.stop();
    m_deadline.stop();
    m_socket.disconnect(this);
    m_socket.abort();
    return m_reply;
}

void UpdateClient::restartSilenceClock()
{
    m_silence.start(m_endpoint.silenceTimeout);
}

void UpdateClient::sendRequest()
{
    restartSilenceClock();
    m_socket.write(m_request);
}

void UpdateClient::takeArrivedBytes()
{
    const QByteArray arrived = m_socket.read(maximumReplyBytes + 1 - m_reply.size());
    if (arrived.isEmpty())
        return;
    const qsizetype searched = m_reply.size();
    m_reply.append(arrived);
    if (m_reply.size() > maximumReplyBytes) {
        m_reply.truncate(maximumReplyBytes);
        finish();
        return;
    }
    if (m_bodyStart < 0)
        m_bodyStart = bodyStart(m_reply, searched - 2);
    // A server that keeps sending headers and never ends them makes no progress.
    if (m_bodyStart >= 0 && m_reply.size() > std::max(searched, m_bodyStart))
        restartSilenceClock();
}

void UpdateClient::finish()
{
    if (m_finished)
        return;
    // Bytes that came with the server's close may not have been announced yet.
    if (m_reply.size() <= maximumReplyBytes && m_socket.bytesAvailable() > 0)
        m_reply.append(m_socket.read(maximumReplyBytes - m_reply.size()));
    m_finished = true;
    m_silence.stop();
    m_deadline.stop();
    m_wait.quit();
}

} // namespace update
