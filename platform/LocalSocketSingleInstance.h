#pragma once

#include "platform/PrivateServer.h"
#include "platform/SingleInstance.h"

#include <QObject>
#include <QString>

#include <chrono>

class QLocalSocket;

namespace platform {

// The running instance listens on a local socket in the user's runtime folder ($XDG_RUNTIME_DIR,
// mode 0700), so only the same user's launches reach it; it also checks each caller's user.
class LocalSocketSingleInstance final : public QObject, public SingleInstance {
    Q_OBJECT

public:
    explicit LocalSocketSingleInstance(QString socketPath,
                                       std::chrono::milliseconds replyTimeout = defaultTimeout,
                                       std::chrono::milliseconds idleLimit = defaultIdleLimit);

    // How long a launch waits for the running instance to take its documents. A running
    // instance that is busy takes them later from the socket.
    static constexpr std::chrono::milliseconds defaultTimeout{5000};
    // A connection that sends nothing for this long is closed: idle ones would use up the
    // descriptors.
    static constexpr std::chrono::milliseconds defaultIdleLimit{10'000};

    [[nodiscard]] bool handOver(const QStringList &absolutePaths) override;
    [[nodiscard]] bool becomeRunningInstance(DocumentsHandler handler) override;
    void takeWhatWasSent() override;
    void stopTakingHandOvers() override;

    [[nodiscard]] QString socketPath() const { return m_socketPath; }

private:
    void acceptConnection(QLocalSocket *socket);
    void readHandOver(QLocalSocket &socket);

    QString m_socketPath;
    std::chrono::milliseconds m_replyTimeout;
    std::chrono::milliseconds m_idleLimit;
    PrivateServer m_server;
    DocumentsHandler m_handler;
};

} // namespace platform
