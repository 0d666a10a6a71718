#include "pdfworker/WorkerProcess.h"

#include "pdfworker/ProcessReaper.h"

#include <QProcess>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pdfworker {

namespace {

// A worker closes its end as it exits: its exit status follows within moments.
constexpr std::chrono::milliseconds EndingWait{1000};

QString lastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

WorkerProcess::WorkerProcess(ProcessReaper &reaper) : m_reaper(reaper) {}

WorkerProcess::~WorkerProcess()
{
    closeSocket();
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_reaper.take(std::move(m_process));
    }
}

void WorkerProcess::closeSocket()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

std::optional<QString> WorkerProcess::start(const QString &program, qint64 heldMemoryLimit)
{
    int ends[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return lastError();
    m_socket = ends[0];
    // Above the standard descriptors, so that moving it onto them in the worker clears its
    // close-on-exec flag (a caller started without them gets them from socketpair).
    int theirs = ends[1];
    if (theirs <= STDERR_FILENO) {
        theirs = ::fcntl(ends[1], F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        ::close(ends[1]);
    }
    if (theirs < 0 || ::fcntl(m_socket, F_SETFL, ::fcntl(m_socket, F_GETFL) | O_NONBLOCK) != 0) {
        const QString reason = lastError();
        if (theirs >= 0)
            ::close(theirs);
        closeSocket();
        return reason;
    }
    m_process = std::make_unique<QProcess>();
    m_process->setProgram(program);
    m_process->setArguments({QString::number(heldMemoryLimit)});
    m_process->setWorkingDirectory(QStringLiteral("/"));
    // No pipes: the socket takes the place of standard input and output in the worker.
    m_process->setInputChannelMode(QProcess::ForwardedInputChannel);
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    m_process->setChildProcessModifier([theirs] {
        // The worker must not outlive its caller, even one killed outright.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(theirs, STDIN_FILENO);
        ::dup2(theirs, STDOUT_FILENO);
    });
    m_process->start();
    const bool started = m_process->waitForStarted();
    ::close(theirs);
    if (!started) {
        const QString reason = m_process->errorString();
        closeSocket();
        m_process.reset();
        return reason;
    }
    m_processId = m_process->processId();
    m_resident.emplace(m_processId);
    return std::nullopt;
}

bool WorkerProcess::send(const QByteArray &payload)
{
    // The worker reads a request only after answering the last one: the socket is empty and
    // takes a whole request at once.
    const QByteArray framed = wire::frame(payload);
    ssize_t sent = 0;
    do
        sent = ::send(m_socket, framed.constData(), size_t(framed.size()), MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent == framed.size();
}

WorkerProcess::Progress WorkerProcess::read()
{
    for (;;) {
        const bool inPrefix = m_received < wire::LengthBytes;
        char *const into =
            inPrefix ? m_prefix + m_received : m_payload.data() + (m_received - wire::LengthBytes);
        const qsizetype wanted = inPrefix ? wire::LengthBytes - m_received
                                          : wire::LengthBytes + m_payload.size() - m_received;
        const ssize_t got = ::read(m_socket, into, size_t(wanted));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return Progress::Partial;
        if (got <= 0)
            return Progress::Ended;
        m_received += got;
        if (inPrefix) {
            if (m_received < wire::LengthBytes)
                continue;
            const std::optional<quint32> length =
                wire::payloadLength(m_prefix, wire::MaximumAnswerBytes);
            if (!length || *length == 0)
                return Progress::Broken;
            m_payload.resize(qsizetype(*length));
        } else if (m_received == wire::LengthBytes + m_payload.size()) {
            m_received = 0;
            return Progress::Complete;
        }
    }
}

std::optional<qint64> WorkerProcess::residentBytes() const
{
    return m_resident ? m_resident->bytes() : std::nullopt;
}

bool WorkerProcess::endedForMemory()
{
    if (!m_process)
        return false;
    if (m_process->state() != QProcess::NotRunning &&
        !m_process->waitForFinished(int(EndingWait.count())))
        return false;
    return m_process->exitStatus() == QProcess::NormalExit &&
           m_process->exitCode() == wire::MemoryExitCode;
}

} // namespace pdfworker
