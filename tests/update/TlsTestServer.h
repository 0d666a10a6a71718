#pragma once

#include "update/Endpoint.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSslServer>
#include <QSslSocket>
#include <QString>
#include <QTcpServer>
#include <QTimer>

#include <chrono>
#include <memory>

// What the local endpoint does once it has read a whole request.
struct ServerReply {
    QByteArray bytes;                  // written after the request has been read
    bool close = true;                 // close the connection after the bytes
    std::chrono::milliseconds drip{0}; // when set, the bytes go one at a time at this interval
    bool answer = true;                // false: never write anything, never close
    qsizetype dripFrom = 0;            // with drip: the bytes before this go at once
};

// A TLS server on 127.0.0.1 in the test's own thread: the update check's wait runs the event
// loop, so the server answers while the check waits.
class TlsTestServer {
public:
    // certificateName: "server", "mismatch" or "untrusted", files of the test data folder.
    explicit TlsTestServer(ServerReply reply, const QString &certificateName = "server");
    ~TlsTestServer();

    [[nodiscard]] bool listening() const;
    [[nodiscard]] quint16 port() const;
    [[nodiscard]] int connections() const { return m_connections; }
    // Every byte received, over all connections.
    [[nodiscard]] QByteArray received() const { return m_received; }

private:
    void accept();
    void read(QSslSocket *socket);
    void answer(QSslSocket *socket);

    ServerReply m_reply;
    QSslServer m_server;
    QByteArray m_received;
    int m_connections = 0;
    QList<QPointer<QSslSocket>> m_sockets;
    std::vector<std::unique_ptr<QTimer>> m_drips;
};

// The test data folder (tests/update/data).
[[nodiscard]] QString testDataPath(const QString &fileName);
// The endpoint of a local server on 127.0.0.1 that trusts only the test authority.
[[nodiscard]] update::Endpoint localEndpoint(quint16 port, std::chrono::milliseconds silence);
// A port on 127.0.0.1 where nobody listens.
[[nodiscard]] quint16 closedPort();
