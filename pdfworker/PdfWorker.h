#pragma once

#include "pdfworker/ProcessReaper.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pdfworker {

// The PDF library, used from a worker process of our own (pdfquorvel-pdfworker beside the
// executable). A call that gets no answer within the time limit, or during which the worker
// grows past the call memory limit, ends the worker with SIGKILL and fails, as does a call whose
// worker dies; the next call starts a fresh worker (whose start has a limit of its own,
// DefaultTimeLimit). Between calls a worker lets go of the documents it keeps open, oldest
// first, until it holds less than the held memory limit, and ends when that is not enough.
// Workers die with their caller and work in the root folder, so they write nothing in the
// user's. A worker that cannot start fails every call; the first failure is told on stderr.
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
    // as much again.
    static constexpr qint64 DefaultHeldMemoryLimit = qint64(512) << 20;
    // Calls made while every worker waits (from whileWaiting) start another, up to this many.
    static constexpr int MaximumWorkers = 4;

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
    void setMemoryLimits(qint64 duringCall, qint64 held);
    // Called again and again while a call waits for its answer.
    void setWhileWaiting(std::function<void()> whileWaiting);
    // The process id of the first worker, 0 when none runs.
    [[nodiscard]] qint64 processId() const;

private:
    class Channel;
    [[nodiscard]] std::optional<QByteArray> call(const QByteArray &request);

    void tellStartFailure(const QString &reason);

    std::chrono::milliseconds m_timeLimit = DefaultTimeLimit;
    qint64 m_callMemoryLimit = DefaultCallMemoryLimit;
    qint64 m_heldMemoryLimit = DefaultHeldMemoryLimit;
    std::function<void()> m_whileWaiting;
    QString m_program;
    bool m_toldStartFailure = false;
    // Before the channels, which hand it their killed workers as they go.
    ProcessReaper m_reaper;
    std::vector<std::unique_ptr<Channel>> m_channels;
};

} // namespace pdfworker
