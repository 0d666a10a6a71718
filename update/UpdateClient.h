#pragma once

#include "update/Endpoint.h"

#include <QByteArray>
#include <QEventLoop>
#include <QObject>
#include <QSslSocket>
#include <QTimer>

namespace update {

// One request to the update-check endpoint over its own TLS connection, waited for on the
// calling thread. The server's certificate is always verified.
class UpdateClient final : public QObject {
public:
    // More than this is no answer the endpoint gives; the wait stops there rather than letting a
    // runaway server fill the memory.
    static constexpr qsizetype maximumReplyBytes = 64 * 1024;

    explicit UpdateClient(Endpoint endpoint);
    ~UpdateClient() override;

    // Writes the request once the connection is secured and returns the raw reply received
    // until the server closed, the connection failed or the endpoint fell silent: no new body
    // byte for the silence time-out since the connection came up. Header bytes are no progress.
    [[nodiscard]] QByteArray exchange(const QByteArray &request);

private:
    void restartSilenceClock();
    void sendRequest();
    void takeArrivedBytes();
    void finish();

    Endpoint m_endpoint;
    QSslSocket m_socket;
    QTimer m_silence;
    QTimer m_deadline;
    QEventLoop m_wait;
    QByteArray m_request;
    QByteArray m_reply;
    // Where the body starts in m_reply, -1 while the headers go on.
    qsizetype m_bodyStart = -1;
    bool m_finished = false;
};

} // namespace update
