#include "standin/StandinServer.h"

#include "standin/StandinConnection.h"

#include <QFile>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace standin {

namespace {

bool answers(const QString &path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    const bool connected = probe.waitForConnected(1000);
    probe.abort();
    return connected;
}

bool isSocketFile(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

bool sameUser(const QLocalSocket &socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                        &credentials, &size) == 0 &&
           credentials.uid == ::getuid();
}

// The runtime folder already keeps other users out; the socket's own mode says so as well.
bool listenPrivately(QLocalServer &server, const QString &path)
{
    const mode_t previous = ::umask(077);
    const bool listening = server.listen(path);
    ::umask(previous);
    return listening;
}

} // namespace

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
    if (listenPrivately(m_server, path))
        return Listening::Yes;
    if (m_server.serverError() == QAbstractSocket::AddressInUseError) {
        if (answers(path)) {
            *error = QStringLiteral("another process already listens on %1").arg(path);
            return Listening::AlreadyTaken;
        }
        if (isSocketFile(path) && QLocalServer::removeServer(path) &&
            listenPrivately(m_server, path))
            return Listening::Yes;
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
        if (!sameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        new StandinConnection(socket, m_host, this);
    }
}

} // namespace standin
