#include "pdfworker/PdfWorker.h"

#include "pdfworker/WorkerProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pdfworker {

namespace {

// Most answers come within a few milliseconds: the event loop gets control only after this
// while, and then as often as the answer is looked for. The workers' memory is looked at every
// slice, whichever call waits, from the start of a call that finds none busy, so such a call
// answered within one never reads it, and a worker growing by gigabytes a second passes its
// limit by some tens of megabytes at most.
constexpr std::chrono::milliseconds QuietWait{10};
constexpr std::chrono::milliseconds WaitSlice{4};

QString defaultProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/pdfquorvel-pdfworker");
}

// Why the program cannot be run, or nothing when it looks as if it can. Asked before QProcess
// tries, which loses a pipe descriptor each time it fails to run a program (Qt 6.4); what this
// does not see (a program for another machine, a script's missing interpreter) costs one
// descriptor every StartRetryInterval.
std::optional<QString> whyNotRunnable(const QString &program)
{
    const QByteArray name = QFile::encodeName(program);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // As execve says of a folder or a device.
    if (!S_ISREG(status.st_mode))
        return QString::fromLocal8Bit(std::strerror(EACCES));
    if (::access(name.constData(), X_OK) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // Neither a program nor a script, as execve finds of an empty file or random bytes. One that
    // cannot be read may still be run.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    char magic[4] = {};
    const ssize_t got = ::read(descriptor, magic, sizeof magic);
    ::close(descriptor);
    const bool binary = got == 4 && std::memcmp(magic,
                                                "\x7f"
                                                "ELF",
                                                4) == 0;
    const bool script = got >= 2 && magic[0] == '#' && magic[1] == '!';
    if (!binary && !script)
        return QString::fromLocal8Bit(std::strerror(ENOEXEC));
    return std::nullopt;
}

} // namespace

// A call under way. Its frame stays on the stack until it is done; a worker points at it while
// it starts for it or owes it an answer.
struct PdfWorker::Call {
    QByteArray request;
    QString path;
    Worker *worker = nullptr;
    std::optional<QByteArray> answer;
    bool done = false;
    // Asked again after a worker that ended to give back memory never read it.
    bool resent = false;
    // Asked again on a fresh worker after one that held other documents grew too large.
    bool retriedFresh = false;
    bool wantsFreshWorker = false;
};

struct PdfWorker::Worker {
    // Null once ended, until it is pruned from the list.
    std::unique_ptr<WorkerProcess> process;
    Call *call = nullptr;
    bool ready = false;
    // Of its start, then of the answer it owes.
    QDeadlineTimer deadline;
    // Files it was asked about, two at most: enough to tell whether it may hold documents other
    // than the one a call asks for.
    QStringList files;
};

PdfWorker::PdfWorker() : PdfWorker(defaultProgram()) {}

PdfWorker::PdfWorker(QString program) : m_program(std::move(program)) {}

PdfWorker::~PdfWorker() = default;

void PdfWorker::setMemoryLimits(qint64 duringCall, qint64 held, qint64 total)
{
    m_callMemoryLimit = duringCall;
    m_heldMemoryLimit = held;
    m_totalMemoryLimit = total;
}

void PdfWorker::setWhileWaiting(std::function<void()> whileWaiting)
{
    m_whileWaiting = std::move(whileWaiting);
}

qint64 PdfWorker::processId() const
{
    const std::vector<qint64> ids = processIds();
    return ids.empty() ? 0 : ids.front();
}

std::vector<qint64> PdfWorker::processIds() const
{
    std::vector<qint64> ids;
    for (const std::unique_ptr<Worker> &worker : m_workers)
        if (worker->process)
            ids.push_back(worker->process->processId());
    return ids;
}

// Once: while the installation stays broken every call fails alike, and the files are skipped
// as unreadable ones are.
void PdfWorker::tellStartFailure(const QString &reason)
{
    if (std::exchange(m_toldStartFailure, true))
        return;
    std::fprintf(stderr, "%s: cannot start the PDF worker %s: %s\n",
                 qPrintable(QCoreApplication::applicationName()), qPrintable(m_program),
                 qPrintable(reason));
}

std::optional<QByteArray> PdfWorker::call(const wire::Request &request)
{
    m_reaper.sweep();
    if (std::none_of(m_workers.begin(), m_workers.end(),
                     [](const std::unique_ptr<Worker> &worker) { return worker->call; }))
        m_nextLook = QDeadlineTimer(WaitSlice, Qt::PreciseTimer);
    Call call;
    call.request = wire::encodeRequest(request);
    call.path = request.path;
    // No worker may be left pointing at this frame, however it is left.
    const auto release = qScopeGuard([this, &call] {
        if (Worker *const worker = std::exchange(call.worker, nullptr)) {
            worker->call = nullptr;
            end(*worker);
        }
    });
    const QDeadlineTimer quiet(QuietWait, Qt::PreciseTimer);
    for (;;) {
        if (!call.done && !call.worker)
            takeWorker(call);
        if (call.done)
            break;
        const bool yielding = m_whileWaiting && quiet.hasExpired();
        waitForWorkers();
        if (call.done)
            break;
        // Timers, sockets and paints run here, and may make calls of their own; the operator's
        // input waits for the handler. A nested call's wait watches this call's worker too.
        if (yielding)
            m_whileWaiting();
    }
    endSpareWorkers();
    return std::move(call.answer);
}

// An idle worker, else a new one. While MaximumWorkers are busy the call waits: they serve its
// callers, whose frames cannot return before it does, but its wait reads their answers and holds
// them to their limits, so one of them is free by the earliest of their deadlines.
void PdfWorker::takeWorker(Call &call)
{
    for (const std::unique_ptr<Worker> &worker : m_workers) {
        if (!worker->process || worker->call || (call.wantsFreshWorker && !worker->files.isEmpty()))
            continue;
        // One that ended or spoke while idle is of no use.
        if (worker->process->read() != WorkerProcess::Progress::Partial || !ask(call, *worker))
            end(*worker);
        else
            return;
    }
    prune();
    if (call.wantsFreshWorker && int(m_workers.size()) >= MaximumWorkers) {
        // Ending an idle worker costs no call.
        const auto idle =
            std::find_if(m_workers.begin(), m_workers.end(),
                         [](const std::unique_ptr<Worker> &worker) { return !worker->call; });
        if (idle != m_workers.end()) {
            end(**idle);
            prune();
        }
    }
    if (int(m_workers.size()) >= MaximumWorkers)
        return;
    if (!m_startsHeldOff.hasExpired()) {
        finish(call, std::nullopt);
        return;
    }
    auto worker = std::make_unique<Worker>();
    worker->process = std::make_unique<WorkerProcess>(m_reaper);
    std::optional<QString> reason = whyNotRunnable(m_program);
    if (!reason)
        reason = worker->process->start(m_program, m_heldMemoryLimit);
    if (reason) {
        startFailed(*worker, *reason);
        finish(call, std::nullopt);
        return;
    }
    // A worker that starts has not yet touched any file: its start is given the default
    // limit whatever the calls are given.
    worker->deadline = QDeadlineTimer(DefaultTimeLimit, Qt::PreciseTimer);
    worker->call = &call;
    call.worker = worker.get();
    m_workers.push_back(std::move(worker));
}

bool PdfWorker::ask(Call &call, Worker &worker)
{
    if (!worker.process->send(call.request))
        return false;
    worker.call = &call;
    call.worker = &worker;
    worker.deadline = QDeadlineTimer(m_timeLimit, Qt::PreciseTimer);
    if (worker.files.size() < 2 && !worker.files.contains(call.path))
        worker.files << call.path;
    return true;
}

// Up to one slice: reads what every busy worker sends and holds each to its limits.
void PdfWorker::waitForWorkers()
{
    std::array<Worker *, MaximumWorkers> busy{};
    std::array<pollfd, MaximumWorkers> polled{};
    nfds_t count = 0;
    QDeadlineTimer until(WaitSlice, Qt::PreciseTimer);
    for (const std::unique_ptr<Worker> &worker : m_workers) {
        if (!worker->process || !worker->call || count == busy.size())
            continue;
        busy[count] = worker.get();
        polled[count] = {worker->process->descriptor(), POLLIN, 0};
        until = std::min(until, worker->deadline);
        ++count;
    }
    const qint64 ns = std::max<qint64>(0, until.remainingTimeNSecs());
    const timespec timeout{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
    ::ppoll(polled.data(), count, &timeout, nullptr);
    for (nfds_t i = 0; i < count; ++i)
        if (polled[i].revents != 0 && busy[i]->process && busy[i]->call)
            progress(*busy[i]);
    watchDeadlines();
    if (m_nextLook.hasExpired()) {
        watchMemory();
        m_nextLook = QDeadlineTimer(WaitSlice, Qt::PreciseTimer);
    }
    prune();
}

void PdfWorker::progress(Worker &worker)
{
    const WorkerProcess::Progress progress = worker.process->read();
    if (progress == WorkerProcess::Progress::Partial)
        return;
    Call &call = *worker.call;
    if (!worker.ready) {
        if (progress == WorkerProcess::Progress::Complete &&
            worker.process->payload() == wire::readyPayload()) {
            worker.ready = true;
            if (!ask(call, worker)) {
                finish(call, std::nullopt);
                end(worker);
            }
            return;
        }
        startFailed(worker, progress == WorkerProcess::Progress::Ended
                                ? QStringLiteral("it ended before it was ready")
                                : QStringLiteral("it did not say it was ready"));
        return;
    }
    if (progress == WorkerProcess::Progress::Complete) {
        finish(call, worker.process->payload());
        return;
    }
    // A worker that ended to give back its memory never read the request.
    if (progress == WorkerProcess::Progress::Ended && !call.resent &&
        worker.process->endedForMemory()) {
        call.resent = true;
        askAgain(call);
    } else {
        finish(call, std::nullopt);
    }
    end(worker);
}

void PdfWorker::watchDeadlines()
{
    for (const std::unique_ptr<Worker> &worker : m_workers) {
        if (!worker->process || !worker->call || !worker->deadline.hasExpired())
            continue;
        if (!worker->ready) {
            startFailed(*worker, QStringLiteral("it was not ready in time"));
            continue;
        }
        finish(*worker->call, std::nullopt);
        end(*worker);
    }
}

void PdfWorker::watchMemory()
{
    struct Look {
        Worker *worker;
        qint64 bytes;
    };
    std::vector<Look> looks;
    looks.reserve(m_workers.size());
    qint64 total = 0;
    for (const std::unique_ptr<Worker> &worker : m_workers) {
        if (!worker->process)
            continue;
        const qint64 bytes = worker->process->residentBytes().value_or(0);
        if (worker->call && bytes > m_callMemoryLimit) {
            endForMemory(*worker);
            continue;
        }
        total += bytes;
        looks.push_back({worker.get(), bytes});
    }
    if (total <= m_totalMemoryLimit)
        return;
    // Idle workers first: ending one costs no call, only files to open again. Then the largest:
    // ending it gives back the most, so the fewest calls are lost, and a file that inflates is
    // the likeliest to be the largest.
    std::sort(looks.begin(), looks.end(), [](const Look &a, const Look &b) {
        const bool aIdle = !a.worker->call;
        const bool bIdle = !b.worker->call;
        return aIdle != bIdle ? aIdle : a.bytes > b.bytes;
    });
    for (const Look &look : looks) {
        if (total <= m_totalMemoryLimit)
            break;
        total -= look.bytes;
        if (look.worker->call)
            endForMemory(*look.worker);
        else
            end(*look.worker);
    }
}

// A call that outgrew a worker holding other documents may fit in a fresh one; once only, so
// a file that is too large costs at most two workers.
void PdfWorker::endForMemory(Worker &worker)
{
    Call &call = *worker.call;
    const bool heldOthers = std::any_of(worker.files.cbegin(), worker.files.cend(),
                                        [&call](const QString &file) { return file != call.path; });
    if (heldOthers && !call.retriedFresh) {
        call.retriedFresh = true;
        call.wantsFreshWorker = true;
        askAgain(call);
    } else {
        finish(call, std::nullopt);
    }
    end(worker);
}

void PdfWorker::startFailed(Worker &worker, const QString &reason)
{
    tellStartFailure(reason);
    m_startsHeldOff = QDeadlineTimer(StartRetryInterval, Qt::PreciseTimer);
    if (worker.call)
        finish(*worker.call, std::nullopt);
    end(worker);
}

void PdfWorker::finish(Call &call, std::optional<QByteArray> answer)
{
    if (call.worker)
        call.worker->call = nullptr;
    call.worker = nullptr;
    call.answer = std::move(answer);
    call.done = true;
}

// The call waits for a worker again.
void PdfWorker::askAgain(Call &call)
{
    if (call.worker)
        call.worker->call = nullptr;
    call.worker = nullptr;
}

// Without waiting for it to go; it stays in the list, without a process, until pruned.
void PdfWorker::end(Worker &worker)
{
    Q_ASSERT(!worker.call);
    worker.process.reset();
}

// Only the oldest worker is kept idle: one started for a call made while others were busy ends
// with that call, so that between calls no more than the held limit is held.
void PdfWorker::endSpareWorkers()
{
    bool older = false;
    for (const std::unique_ptr<Worker> &worker : m_workers) {
        if (!worker->process)
            continue;
        if (older && !worker->call)
            end(*worker);
        older = true;
    }
    prune();
}

void PdfWorker::prune()
{
    std::erase_if(m_workers,
                  [](const std::unique_ptr<Worker> &worker) { return !worker->process; });
}

std::optional<PdfWorker::Document> PdfWorker::open(const QString &path)
{
    const std::optional<QByteArray> answer = call({wire::Kind::Open, path, 0, {}});
    if (!answer)
        return std::nullopt;
    const std::optional<wire::OpenReply> reply = wire::decodeOpenReply(*answer);
    if (!reply || reply->pageCount < 1)
        return std::nullopt;
    return Document{reply->pageCount, reply->firstPageSize};
}

QImage PdfWorker::render(const QString &path, int page, QSize pixelSize)
{
    const std::optional<QByteArray> answer = call({wire::Kind::Render, path, page, pixelSize});
    if (!answer)
        return {};
    QImage drawn = wire::decodeRenderReply(*answer);
    return drawn.size() == pixelSize ? drawn : QImage();
}

} // namespace pdfworker
