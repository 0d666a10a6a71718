#pragma once

#include "tests/support/ChildLimit.h"

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <utility>

// The InDesign stand-in run by a test, with its journal and model in a folder of its own. It
// listens in the test's XDG_RUNTIME_DIR, as the program's scripting layer expects.
class StandinProcess {
public:
    explicit StandinProcess(QStringList arguments = {});
    ~StandinProcess();
    StandinProcess(const StandinProcess &) = delete;
    StandinProcess &operator=(const StandinProcess &) = delete;

    // Runs it with the resource limited (see limitChild).
    void setLimit(ResourceLimit resource, rlimit limit) { m_limit = {resource, limit}; }
    // Starts it and waits until it listens; false when it did not come up.
    [[nodiscard]] bool start();
    // SIGTERM, then waits for it to end; the exit code, or -1.
    int stop();
    // SIGKILL: it leaves its socket behind, as a crashed InDesign would.
    void kill();

    [[nodiscard]] QProcess &process() { return *m_process; }
    [[nodiscard]] QString journalPath() const;
    [[nodiscard]] QString modelPath() const;
    // The whole lines of the journal: a last piece without its line feed is a line still
    // being written, or cut off when the stand-in was killed.
    [[nodiscard]] QStringList journalLines() const;
    [[nodiscard]] QList<QJsonObject> journal() const;
    [[nodiscard]] QJsonObject model() const;

    [[nodiscard]] static QString executable();
    [[nodiscard]] static QString socketPath();

private:
    QTemporaryDir m_folder;
    QStringList m_arguments;
    std::optional<std::pair<ResourceLimit, rlimit>> m_limit;
    std::unique_ptr<QProcess> m_process;
};
