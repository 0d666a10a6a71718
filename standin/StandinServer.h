#pragma once

#include "platform/PrivateServer.h"

#include <QObject>
#include <QString>

namespace standin {

class ScriptHost;

// Listens where the application with the signature "InDn" listens and hands every connection
// of the same user to the host.
class StandinServer final : public QObject {
    Q_OBJECT

public:
    using Listening = privatesocket::Listening;

    StandinServer(ScriptHost &host, QObject *parent = nullptr);

    // Takes over a socket left behind by a process that died; never one that still answers.
    [[nodiscard]] Listening listen(const QString &path, QString *error);
    // Stops listening and removes the socket.
    void close();

signals:
    // The socket was lost and could not be made again: the stand-in cannot work on.
    void listeningLost(privatesocket::Listening listening, const QString &error);

private:
    ScriptHost &m_host;
    PrivateServer m_server;
};

} // namespace standin
