#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace standin {

class ScriptHost;

// Listens where the application with the signature "InDn" listens and hands every connection
// of the same user to the host.
class StandinServer final : public QObject {
    Q_OBJECT

public:
    enum class Listening { Yes, AlreadyTaken, Failed };

    StandinServer(ScriptHost &host, QObject *parent = nullptr);
    ~StandinServer() override;

    // Takes over a socket left behind by a process that died; never one that still answers.
    [[nodiscard]] Listening listen(const QString &path, QString *error);
    // Stops listening and removes the socket.
    void close();

private:
    void acceptConnections();

    ScriptHost &m_host;
    QLocalServer m_server;
};

} // namespace standin
