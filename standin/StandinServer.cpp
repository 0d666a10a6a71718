#include "standin/StandinServer.h"

#include "platform/PrivateSocket.h"
#include "standin/StandinConnection.h"

#include <QLocalSocket>

namespace standin {

StandinServer::StandinServer(ScriptHost &host, QObject *parent) : QObject(parent), m_host(host)
{
    // No access options: with them Qt would silently take over a name that is still alive.
    m_server.setSocketOptions(QLocalServer::NoOptions);
    connect(&m_server, &QLocalServer::newConnection, this, &StandinServer::acceptConnections);
}

StandinServer::~StandinServer()
{
    close();
}

StandinServer::Listening StandinServer::listen(const QString &path, QString *error)
{
    switch (privatesocket::listen(m_server, path)) {
    case privatesocket::Listening::Yes:
        return Listening::Yes;
    case privatesocket::Listening::AlreadyTaken:
        *error = QStringLiteral("another process already listens on %1").arg(path);
        return Listening::AlreadyTaken;
    case privatesocket::Listening::Failed:
        break;
    }
    *error = QStringLiteral("cannot listen on %1: %2").arg(path, m_server.errorString());
    return Listening::Failed;
}

void StandinServer::close()
{
    m_server.close();
}

void StandinServer::acceptConnections()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        if (!privatesocket::peerIsThisUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        new StandinConnection(socket, m_host, this);
    }
}

} // namespace standin
