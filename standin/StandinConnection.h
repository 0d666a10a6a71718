#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QLocalSocket;

namespace standin {

class ScriptHost;

// One client: splits what it sends into lines, answers each line, and closes the connection on
// input that cannot be split into messages (too long, or cut off and left waiting). An answer
// held back by a delay rule holds back the messages after it too, so answers keep their order.
class StandinConnection final : public QObject {
    Q_OBJECT

public:
    // A message begun but not ended within this time counts as cut off.
    static constexpr int incompleteMessageTimeoutMs = 2000;

    StandinConnection(QLocalSocket *socket, ScriptHost &host, QObject *parent);

private:
    void readMessages();
    void sendHeldAnswer();
    void giveUp(const QString &error);

    QLocalSocket *m_socket;
    ScriptHost &m_host;
    QByteArray m_pending;
    QTimer m_incomplete;
    QByteArray m_heldAnswer;
    QTimer m_held;
};

} // namespace standin
