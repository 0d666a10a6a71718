#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace standin {

// Quits the application's event loop on SIGINT and SIGTERM, so that the normal way out runs:
// the socket removed, the model written.
class QuitOnSignal final : public QObject {
    Q_OBJECT

public:
    explicit QuitOnSignal(QObject *parent = nullptr);
    ~QuitOnSignal() override;

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace standin
