#include "platform/PrivateServer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocalSocket>

#include <cstdio>
#include <utility>

PrivateServer::PrivateServer(QObject *parent) : QObject(parent)
{
    // No access options: with them Qt would silently take over a name that is still alive.
    m_server.setSocketOptions(QLocalServer::NoOptions);
    connect(&m_server, &QLocalServer::newConnection, this, &PrivateServer::acceptConnections);
    // A failed accept closes the server without a signal; what shows it is the server's
    // socket notifier going away while the server still has a name.
    m_server.installEventFilter(this);
}

PrivateServer::~PrivateServer()
{
    m_server.removeEventFilter(this);
    close();
}

privatesocket::Listening PrivateServer::listen(const QString &path, QString *error)
{
    const privatesocket::Listening listening = privatesocket::listen(m_server, path);
    switch (listening) {
    case privatesocket::Listening::Yes:
        m_path = path;
        break;
    case privatesocket::Listening::AlreadyTaken:
        *error = QStringLiteral("another process already listens on %1").arg(path);
        break;
    case privatesocket::Listening::Failed:
        *error = QStringLiteral("cannot listen on %1: %2").arg(path, m_server.errorString());
        break;
    }
    return listening;
}

void PrivateServer::close()
{
    m_path.clear();
    m_server.close();
}

void PrivateServer::acceptWaiting()
{
    // Each wait accepts one connection, or ends at once when none is left. Bounded, as a flood
    // of connections must not hold the caller.
    constexpr int mostAtOnce = 64;
    for (int accepted = 0; accepted < mostAtOnce && m_server.isListening(); ++accepted) {
        bool timedOut = false;
        m_server.waitForNewConnection(0, &timedOut);
        if (timedOut)
            break;
    }
}

bool PrivateServer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_server && event->type() == QEvent::ChildRemoved && !m_path.isEmpty() &&
        m_server.socketDescriptor() < 0)
        listenAgain();
    return QObject::eventFilter(watched, event);
}

void PrivateServer::listenAgain()
{
    const QString path = m_path;
    const QString reason = m_server.errorString();
    close();
    QString error;
    const privatesocket::Listening listening = listen(path, &error);
    if (listening == privatesocket::Listening::Yes) {
        // Once is enough: while descriptors stay short every new connection repeats this.
        if (!std::exchange(m_toldListeningAgain, true))
            std::fprintf(stderr, "%s: accepting a connection failed (%s); listening again on %s\n",
                         qPrintable(QCoreApplication::applicationName()), qPrintable(reason),
                         qPrintable(path));
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(error));
    emit listeningLost(listening, error);
}

void PrivateServer::acceptConnections()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        if (!privatesocket::peerIsThisUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        emit connected(socket);
    }
}
