#pragma once

#include "platform/ScriptingComponent.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <map>
#include <memory>
#include <optional>

class QLocalSocket;

namespace platform {

// Runs scripts and sends Apple events as messages over the local socket of the target
// application. The call waits on the socket, not in an event loop, so nothing else runs on the
// thread meanwhile, as with the synchronous calls of the Mac. A target that goes away ends the
// wait at once; a target that stays but does not answer ends it after the time-out.
class LocalSocketScripting final : public ScriptingComponent {
public:
    // AppleScript's own default time-out for a command to an application.
    static constexpr std::chrono::milliseconds defaultTimeout{120'000};

    // scriptTarget: the signature of the application that the compiled scripts address.
    explicit LocalSocketScripting(QString scriptTarget = QStringLiteral("InDn"),
                                  std::chrono::milliseconds timeout = defaultTimeout);
    ~LocalSocketScripting() override;
    LocalSocketScripting(const LocalSocketScripting &) = delete;
    LocalSocketScripting &operator=(const LocalSocketScripting &) = delete;

    [[nodiscard]] QString runScript(const ScriptRequest &request) override;
    [[nodiscard]] std::optional<QString> sendAppleEvent(const AppleEvent &event) override;

private:
    // The reply line, or no value when the message could not be delivered or no whole reply
    // came back.
    [[nodiscard]] std::optional<QByteArray> exchange(const QString &signature,
                                                     const QByteArray &message);
    [[nodiscard]] QLocalSocket *connectedSocket(const QString &signature,
                                                std::chrono::milliseconds timeout);

    QString m_scriptTarget;
    std::chrono::milliseconds m_timeout;
    std::map<QString, std::unique_ptr<QLocalSocket>> m_sockets;
};

} // namespace platform
