#include "pdfworker/PdfWorker.h"

#include "pdfworker/PdfWorkerWire.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>

namespace pdfworker {

namespace {

// Most answers come within a few milliseconds: the event loop gets control only after this
// while, and then as often as the answer is looked for.
constexpr std::chrono::milliseconds QuietWait{10};
constexpr std::chrono::milliseconds WaitSlice{4};

QString defaultProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/pdfquorvel-pdfworker");
}

} // namespace

// One worker process and the bytes of its answer read so far.
class PdfWorker::Channel {
public:
    ~Channel() { stop(); }

    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] qint64 processId() const { return m_process.processId(); }

    std::optional<QByteArray> call(const QString &program, const QByteArray &request,
                                   std::chrono::milliseconds limit,
                                   const std::function<void()> &whileWaiting)
    {
        m_busy = true;
        std::optional<QByteArray> answer;
        if (start(program, whileWaiting)) {
            m_process.write(wire::frame(request));
            answer = awaitFrame(QDeadlineTimer(limit, Qt::PreciseTimer), whileWaiting);
        }
        if (!answer)
            stop();
        m_busy = false;
        return answer;
    }

private:
    // A worker that starts has not yet touched any file: its start is given the default
    // limit whatever the calls are given.
    bool start(const QString &program, const std::function<void()> &whileWaiting)
    {
        // A worker that died while idle is noticed here, not by the call it would fail.
        if (m_process.state() == QProcess::Running && !m_process.waitForFinished(0))
            return true;
        stop();
        m_process.setProgram(program);
        m_process.setWorkingDirectory(QStringLiteral("/"));
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The worker must not outlive its caller, even one killed outright.
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process.start();
        const QDeadlineTimer deadline(DefaultTimeLimit, Qt::PreciseTimer);
        return m_process.waitForStarted() &&
               awaitFrame(deadline, whileWaiting) == wire::readyPayload();
    }

    void stop()
    {
        m_received = 0;
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished();
    }

    std::optional<QByteArray> awaitFrame(const QDeadlineTimer &deadline,
                                         const std::function<void()> &whileWaiting)
    {
        const QDeadlineTimer quiet(QuietWait, Qt::PreciseTimer);
        for (;;) {
            const std::optional<bool> complete = readAvailable();
            if (!complete)
                return std::nullopt;
            if (*complete) {
                m_received = 0;
                return m_payload;
            }
            if (m_process.state() != QProcess::Running || deadline.hasExpired())
                return std::nullopt;
            const auto remaining = std::chrono::milliseconds(deadline.remainingTime());
            const bool yielding = whileWaiting && quiet.hasExpired();
            m_process.waitForReadyRead(
                int((whileWaiting ? std::min(remaining, WaitSlice) : remaining).count()));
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
                0, m_process.read(m_prefix + m_received, wire::LengthBytes - m_received));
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
            std::max<qint64>(0, m_process.read(m_payload.data() + got, m_payload.size() - got));
        return m_received == wire::LengthBytes + m_payload.size();
    }

    QProcess m_process;
    char m_prefix[wire::LengthBytes] = {};
    qsizetype m_received = 0;
    QByteArray m_payload;
    bool m_busy = false;
};

PdfWorker::PdfWorker() : m_program(defaultProgram()) {}

PdfWorker::~PdfWorker() = default;

void PdfWorker::setWhileWaiting(std::function<void()> whileWaiting)
{
    m_whileWaiting = std::move(whileWaiting);
}

qint64 PdfWorker::processId() const
{
    return m_channels.empty() ? 0 : m_channels.front()->processId();
}

std::optional<QByteArray> PdfWorker::call(const QByteArray &request)
{
    auto idle =
        std::find_if(m_channels.begin(), m_channels.end(),
                     [](const std::unique_ptr<Channel> &channel) { return !channel->busy(); });
    if (idle == m_channels.end()) {
        if (int(m_channels.size()) >= MaximumWorkers)
            return std::nullopt;
        m_channels.push_back(std::make_unique<Channel>());
        idle = m_channels.end() - 1;
    }
    // The channel stays where it is while the call runs: nested calls only ever append.
    Channel &channel = **idle;
    return channel.call(m_program, request, m_timeLimit, m_whileWaiting);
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
