/*
 * Creates and checks the per-user local sockets. listen makes the socket under a umask that shuts
 * out group and others. When the name is taken, it probes whether a live server still answers;
 * only if none does, it removes a leftover socket file and tries once more. applicationSocketPath
 * turns a signature into a file name in the runtime folder, and peerIsThisUser compares the peer's
 * user id, as the kernel reports it, with this process's.
 */
#include "platform/PrivateSocket.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace privatesocket {

namespace {

bool isSocketFile(const QString &path)
{
    // lstat, not stat, so a symbolic link at the path is judged as itself and never counts as a
    // socket, and the later remove does not act through a link.
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

bool answers(const QString &path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    // Waits at most one second; a leftover socket file with no server refuses at once, so only a
    // live or stalled server uses up the wait.
    const bool connected = probe.waitForConnected(1000);
    probe.abort();
    return connected;
}

// The runtime folder already keeps other users out; the socket's own mode says so as well.
bool listenPrivately(QLocalServer &server, const QString &path)
{
    // umask 077 clears every group and other permission bit on the socket file the server creates;
    // the old mask is put back right after, so the rest of the process keeps its own.
    const mode_t previous = ::umask(077);
    const bool listening = server.listen(path);
    ::umask(previous);
    return listening;
}

} // namespace

QString applicationSocketPath(const QString &signature)
{
    QString name = QStringLiteral("aevt-");
    for (const char byte : signature.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        // Works on UTF-8 bytes, so the signature "ab/c" becomes "aevt-ab%2Fc"; toUpper also raises
        // the hex letters.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            name += QLatin1Char(byte);
        else
            name += QStringLiteral("%%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    }
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u'/' + name;
}

Listening listen(QLocalServer &server, const QString &path)
{
    if (listenPrivately(server, path))
        return Listening::Yes;
    if (server.serverError() != QAbstractSocket::AddressInUseError)
        return Listening::Failed;
    if (answers(path))
        return Listening::AlreadyTaken;
    if (isSocketFile(path) && QFile::remove(path) && listenPrivately(server, path))
        return Listening::Yes;
    return Listening::Failed;
}

bool peerIsThisUser(const QLocalSocket &socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // SO_PEERCRED gives the connected peer's user id; if the call fails, the peer counts as
    // another user.
    return ::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                        &credentials, &size) == 0 &&
           credentials.uid == ::getuid();
}

} // namespace privatesocket
