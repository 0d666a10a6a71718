#pragma once

#include <QString>

class QLocalServer;
class QLocalSocket;

// Local sockets that only this user reaches, shared by the program (its script bridge and its
// single running instance) and by the InDesign stand-in, which must agree on every detail.
namespace privatesocket {

// Where the application with the given four-character signature listens: a socket in the
// user's runtime folder ($XDG_RUNTIME_DIR, mode 0700). Letters and digits of the signature go as
// they are, any other byte as %XX.
[[nodiscard]] QString applicationSocketPath(const QString &signature);

enum class Listening { Yes, AlreadyTaken, Failed };

// Listens on path with the socket's own mode closed to other users. A socket left behind by a
// process that died is taken over; one that still answers never is (Qt's access options would
// silently take over a live name, so the server must have none), and neither is a file of
// another kind.
[[nodiscard]] Listening listen(QLocalServer &server, const QString &path);

// Whether the process at the other end runs as this user (the peer's credentials).
[[nodiscard]] bool peerIsThisUser(const QLocalSocket &socket);

} // namespace privatesocket
