#pragma once

#include "platform/PrivateSocket.h"

#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

// A local server that only this user reaches (see privatesocket::listen) and that keeps
// listening: when accepting a connection fails (no descriptor left), Qt closes the server and
// removes its socket without a word; this server then listens again on the same path at once.
class PrivateServer final : public QObject {
    Q_OBJECT

public:
    explicit PrivateServer(QObject *parent = nullptr);
    ~PrivateServer() override;

    // error says why, unless it listens.
    [[nodiscard]] privatesocket::Listening listen(const QString &path, QString *error);
    // Stops listening and removes the socket.
    void close();
    // Accepts, now, the connections that wait to be accepted; each is announced by connected.
    void acceptWaiting();

signals:
    // A connection from this user; the receiver takes ownership.
    void connected(QLocalSocket *socket);
    // The server lost its socket and could not listen again; error says why.
    void listeningLost(privatesocket::Listening listening, const QString &error);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void acceptConnections();
    void listenAgain();

    QLocalServer m_server;
    QString m_path;
    bool m_toldListeningAgain = false;
};
