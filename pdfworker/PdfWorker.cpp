#include "pdfworker/PdfWorker.h"

#include "pdfworker/PdfWorkerWire.h"
#include "pdfworker/ResidentSize.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pdfworker {

namespace {

// Most answers come within a few milliseconds: the event loop gets control only after this
// while, and then as often as the answer is looked for. The worker's memory is looked at every
// slice from the start, so a call answered within one never reads it, and a worker growing by
// gigabytes a second passes its limit by some tens of megabytes at most.
constexpr std::chrono::milliseconds QuietWait{10};
constexpr std::chrono::milliseconds WaitSlice{4};

QString defaultProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/pdfquorvel-pdfworker");
}

// Why the program cannot be run, or nothing when it looks as if it can. Asked before QProcess
// tries, which loses a pipe descriptor each time it fails to run a program (Qt 6.4).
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
    return std::nullopt;
}

} // namespace

// One worker process and the bytes of its answer read so far.
class PdfWorker::Channel {
public:
    explicit Channel(PdfWorker &owner) : m_owner(owner) {}
    ~Channel() { stop(); }
    Channel(const Channel &) = delete;
    Channel &operator=(const Channel &) = delete;

    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] qint64 processId() const { return m_process ? m_process->processId() : 0; }

    std::optional<QByteArray> call(const QByteArray &request)
    {
        m_busy = true;
        std::optional<QByteArray> answer = ask(request);
        // A worker that ended to give back its memory never read the request.
        if (!answer && endedForMemory())
            answer = ask(request);
        if (!answer)
            stop();
        m_busy = false;
        return answer;
    }

private:
    std::optional<QByteArray> ask(const QByteArray &request)
    {
        if (!start())
            return std::nullopt;
        m_process->write(wire::frame(request));
        return awaitFrame(QDeadlineTimer(m_owner.m_timeLimit, Qt::PreciseTimer));
    }

    [[nodiscard]] bool endedForMemory() const
    {
        return m_process && m_process->state() == QProcess::NotRunning &&
               m_process->exitStatus() == QProcess::NormalExit &&
               m_process->exitCode() == wire::MemoryExitCode;
    }

    // A worker that starts has not yet touched any file: its start is given the default
    // limit whatever the calls are given.
    bool start()
    {
        // A worker that died while idle is noticed here, not by the call it would fail.
        if (m_process && m_process->state() == QProcess::Running && !m_process->waitForFinished(0))
            return true;
        stop();
        if (const std::optional<QString> reason = whyNotRunnable(m_owner.m_program)) {
            m_owner.tellStartFailure(*reason);
            return false;
        }
        m_process = std::make_unique<QProcess>();
        m_process->setProgram(m_owner.m_program);
        m_process->setArguments({QString::number(m_owner.m_heldMemoryLimit)});
        m_process->setWorkingDirectory(QStringLiteral("/"));
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The worker must not outlive its caller, even one killed outright.
        m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process->start();
        const QDeadlineTimer deadline(DefaultTimeLimit, Qt::PreciseTimer);
        if (!m_process->waitForStarted()) {
            m_owner.tellStartFailure(m_process->errorString());
            return false;
        }
        m_resident.emplace(m_process->processId());
        if (awaitFrame(deadline) == wire::readyPayload())
            return true;
        m_owner.tellStartFailure(m_process->state() == QProcess::Running
                                     ? QStringLiteral("it was not ready in time")
                                     : QStringLiteral("it ended before it was ready"));
        return false;
    }

    // Without waiting for a killed worker to go.
    void stop()
    {
        m_received = 0;
        m_resident.reset();
        if (m_process && m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_owner.m_reaper.take(std::move(m_process));
        }
        m_process.reset();
    }

    [[nodiscard]] bool overMemoryLimit() const
    {
        const std::optional<qint64> bytes = m_resident ? m_resident->bytes() : std::nullopt;
        return bytes && *bytes > m_owner.m_callMemoryLimit;
    }

    std::optional<QByteArray> awaitFrame(const QDeadlineTimer &deadline)
    {
        const std::function<void()> &whileWaiting = m_owner.m_whileWaiting;
        const QDeadlineTimer quiet(QuietWait, Qt::PreciseTimer);
        QDeadlineTimer look(WaitSlice, Qt::PreciseTimer);
        for (;;) {
            const std::optional<bool> complete = readAvailable();
            if (!complete)
                return std::nullopt;
            if (*complete) {
                m_received = 0;
                return m_payload;
            }
            if (m_process->state() != QProcess::Running || deadline.hasExpired())
                return std::nullopt;
            if (look.hasExpired()) {
                if (overMemoryLimit())
                    return std::nullopt;
                look.setRemainingTime(WaitSlice, Qt::PreciseTimer);
            }
            const auto remaining = std::chrono::milliseconds(deadline.remainingTime());
            const bool yielding = whileWaiting && quiet.hasExpired();
            m_process->waitForReadyRead(int(std::min(remaining, WaitSlice).count()));
            if (yielding)
                whileWaiting();
        }
    }

    // Reads what has come of the frame: true once it is whole, nothing when its length is beyond
    // reason. The payload goes straight into m_payload, whose memory serves call after call.
    std::optional<bool> readAvailable()
    {
        if (m_received < wire::LengthBytes) {
            m_received += std::max<qint64>(
                0, m_process->read(m_prefix + m_received, wire::LengthBytes - m_received));
            if (m_received < wire::LengthBytes)
                return false;
            const std::optional<quint32> length =
                wire::payloadLength(m_prefix, wire::MaximumAnswerBytes);
            if (!length || *length == 0)
                return std::nullopt;
            m_payload.resize(qsizetype(*length));
        }
        const qsizetype got = m_received - wire::LengthBytes;
        m_received +=
            std::max<qint64>(0, m_process->read(m_payload.data() + got, m_payload.size() - got));
        return m_received == wire::LengthBytes + m_payload.size();
    }

    PdfWorker &m_owner;
    std::unique_ptr<QProcess> m_process;
    std::optional<ResidentSize> m_resident;
    char m_prefix[wire::LengthBytes] = {};
    qsizetype m_received = 0;
    QByteArray m_payload;
    bool m_busy = false;
};

PdfWorker::PdfWorker() : PdfWorker(defaultProgram()) {}

PdfWorker::PdfWorker(QString program) : m_program(std::move(program)) {}

PdfWorker::~PdfWorker() = default;

void PdfWorker::setMemoryLimits(qint64 duringCall, qint64 held)
{
    m_callMemoryLimit = duringCall;
    m_heldMemoryLimit = held;
}

void PdfWorker::setWhileWaiting(std::function<void()> whileWaiting)
{
    m_whileWaiting = std::move(whileWaiting);
}

qint64 PdfWorker::processId() const
{
    return m_channels.empty() ? 0 : m_channels.front()->processId();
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

std::optional<QByteArray> PdfWorker::call(const QByteArray &request)
{
    m_reaper.sweep();
    auto idle =
        std::find_if(m_channels.begin(), m_channels.end(),
                     [](const std::unique_ptr<Channel> &channel) { return !channel->busy(); });
    if (idle == m_channels.end()) {
        if (int(m_channels.size()) >= MaximumWorkers)
            return std::nullopt;
        m_channels.push_back(std::make_unique<Channel>(*this));
        idle = m_channels.end() - 1;
    }
    // The channel stays where it is while the call runs: nested calls only ever append.
    Channel &channel = **idle;
    return channel.call(request);
}

std::optional<PdfWorker::Document> PdfWorker::open(const QString &path)
{
    const std::optional<QByteArray> answer =
        call(wire::encodeRequest({wire::Kind::Open, path, 0, {}}));
    if (!answer)
        return std::nullopt;
    const std::optional<wire::OpenReply> reply = wire::decodeOpenReply(*answer);
    if (!reply || reply->pageCount < 1)
        return std::nullopt;
    return Document{reply->pageCount, reply->firstPageSize};
}

QImage PdfWorker::render(const QString &path, int page, QSize pixelSize)
{
    const std::optional<QByteArray> answer =
        call(wire::encodeRequest({wire::Kind::Render, path, page, pixelSize}));
    if (!answer)
        return {};
    QImage drawn = wire::decodeRenderReply(*answer);
    return drawn.size() == pixelSize ? drawn : QImage();
}

} // namespace pdfworker
