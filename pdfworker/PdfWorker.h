#pragma once

#include "pdfworker/PdfWorkerWire.h"
#include "pdfworker/ProcessReaper.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pdfworker {

// The PDF library, used from worker processes of our own (pdfquorvel-pdfworker beside the
// executable). A call that gets no answer within the time limit, or during which its worker grows
// past the call memory limit, ends the worker with SIGKILL and fails, as does a call whose worker
// dies; the next call starts a fresh worker (whose start has a limit of its own,
// DefaultTimeLimit). Calls made from whileWaiting run in workers of their own, and every wait
// watches every busy worker, so each stays within its limits whichever call is waiting; all the
// workers together are also held under the total memory limit. Between calls a worker lets go of
// the documents it keeps open, oldest first, until it holds less than the held memory limit, and
// ends when that is not enough; once a call ends only the oldest idle worker is kept.
// Workers die with their caller and work in the root folder, so they write nothing in the
// user's. A worker that cannot start fails the calls until StartRetryInterval has passed; the
// first failure is told on stderr.
class PdfWorker {
public:
    struct Document {
        int pageCount = 0;
        QSizeF firstPageSize; // in points
    };

    static constexpr std::chrono::milliseconds DefaultTimeLimit{5000};
    // Real documents are cheap (eight 2,000-page files hold 48 MB after thousands of pages
    // drawn); files that inflate to gigabytes are not. Up to MaximumWorkers workers run beside
    // the program, and together they must leave an 8 GB desktop out of swap.
    static constexpr qint64 DefaultCallMemoryLimit = qint64(1) << 30;
    // Half the call limit, so that a call starting from what a worker holds may still grow by
    // as much again. Only one worker is kept between calls: this bounds them all.
    static constexpr qint64 DefaultHeldMemoryLimit = qint64(512) << 20;
    // All workers together, during calls: what one call may reach beside what is held between
    // calls, about a fifth of an 8 GB desktop however many hostile files are open at once.
    static constexpr qint64 DefaultTotalMemoryLimit =
        DefaultCallMemoryLimit + DefaultHeldMemoryLimit;
    // Calls made while every worker waits (from whileWaiting) start another, up to this many;
    // one more waits for a worker to answer or be killed at its limits.
    static constexpr int MaximumWorkers = 4;
    // A start that failed is not tried again before this: Qt 6.4 loses a descriptor on every
    // failed start, and an installation that is broken stays so for a while. Short enough that
    // a passing failure (no memory, no process left) costs only a few files.
    static constexpr std::chrono::milliseconds StartRetryInterval{3000};

    PdfWorker();
    // With another worker program, as tests use.
    explicit PdfWorker(QString program);
    ~PdfWorker();
    PdfWorker(const PdfWorker &) = delete;
    PdfWorker &operator=(const PdfWorker &) = delete;

    // The file's page count and first page size; nothing when it is no regular file, does not
    // load as a PDF with pages, or the worker fails.
    [[nodiscard]] std::optional<Document> open(const QString &path);
    // The page (from 0) scaled to exactly pixelSize on white; null when it cannot be drawn.
    [[nodiscard]] QImage render(const QString &path, int page, QSize pixelSize);

    void setTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }
    // The held limit applies to workers started afterwards.
    void setMemoryLimits(qint64 duringCall, qint64 held, qint64 total);
    // Called again and again while a call waits for its answer.
    void setWhileWaiting(std::function<void()> whileWaiting);
    // The process id of the oldest worker, 0 when none runs.
    [[nodiscard]] qint64 processId() const;
    // Those of all workers that run, oldest first.
    [[nodiscard]] std::vector<qint64> processIds() const;

private:
    struct Call;
    struct Worker;

    [[nodiscard]] std::optional<QByteArray> call(const wire::Request &request);
    void takeWorker(Call &call);
    [[nodiscard]] bool ask(Call &call, Worker &worker);
    void waitForWorkers();
    void progress(Worker &worker);
    void watchDeadlines();
    void watchMemory();
    void endForMemory(Worker &worker);
    void startFailed(Worker &worker, const QString &reason);
    void finish(Call &call, std::optional<QByteArray> answer);
    void askAgain(Call &call);
    void end(Worker &worker);
    void endSpareWorkers();
    void prune();
    void tellStartFailure(const QString &reason);

    std::chrono::milliseconds m_timeLimit = DefaultTimeLimit;
    qint64 m_callMemoryLimit = DefaultCallMemoryLimit;
    qint64 m_heldMemoryLimit = DefaultHeldMemoryLimit;
    qint64 m_totalMemoryLimit = DefaultTotalMemoryLimit;
    std::function<void()> m_whileWaiting;
    QString m_program;
    bool m_toldStartFailure = false;
    QDeadlineTimer m_startsHeldOff{0};
    // When the workers' memory is next looked at: one rhythm for every wait, however nested.
    QDeadlineTimer m_nextLook;
    // Before the workers, which hand it their killed processes as they go.
    ProcessReaper m_reaper;
    std::vector<std::unique_ptr<Worker>> m_workers; // oldest first
};

} // namespace pdfworker
