/*
 * Wraps a PrivateServer: each accepted socket becomes a StandinConnection parented to this server,
 * which reads and answers it through the shared host. The private server's loss of listening is
 * passed on as this object's own signal.
 */
#include "standin/StandinServer.h"

#include "standin/StandinConnection.h"

#include <QLocalSocket>

namespace standin {

StandinServer::StandinServer(ScriptHost &host, QObject *parent) : QObject(parent), m_host(host)
{
    connect(&m_server, &PrivateServer::connected, this,
            [this](QLocalSocket *socket) { new StandinConnection(socket, m_host, this); });
    connect(&m_server, &PrivateServer::listeningLost, this, &StandinServer::listeningLost);
}

StandinServer::Listening StandinServer::listen(const QString &path, QString *error)
{
    return m_server.listen(path, error);
}

void StandinServer::close()
{
    m_server.close();
}

} // namespace standin
