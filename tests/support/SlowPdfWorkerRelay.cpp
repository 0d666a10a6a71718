// pq-slowpdfworker: stands where the PDF worker stands and makes it slow, so that tests can
// act while the program waits for a page or a page count. It starts the real worker
// (PQ_REAL_PDFWORKER, with this program's arguments) on its own standard output, and passes
// the requests read from its standard input on to it, each Open request PQ_SLOW_OPEN_MS and
// each Render request PQ_SLOW_RENDER_MS later; with PQ_SLOW_MATCH set, only requests for
// paths that contain it wait. It ends when its input closes or the worker ends, with the
// worker's status, and dies with the program that started it.
#include "pdfworker/FrameStream.h"
#include "pdfworker/PdfWorkerWire.h"

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace pdfworker;

// Far above any request: a path and a few numbers.
constexpr quint32 MaximumRequestBytes = 16u * 1024u * 1024u;

struct Delays {
    std::chrono::milliseconds open{0};
    std::chrono::milliseconds render{0};
    QString match;
};

Delays delaysFromEnvironment()
{
    Delays delays;
    delays.open = std::chrono::milliseconds(qEnvironmentVariableIntValue("PQ_SLOW_OPEN_MS"));
    delays.render = std::chrono::milliseconds(qEnvironmentVariableIntValue("PQ_SLOW_RENDER_MS"));
    delays.match = qEnvironmentVariable("PQ_SLOW_MATCH");
    return delays;
}

std::chrono::milliseconds delayFor(const Delays &delays, const QByteArray &payload)
{
    const std::optional<wire::Request> request = wire::decodeRequest(payload);
    if (!request || (!delays.match.isEmpty() && !request->path.contains(delays.match)))
        return std::chrono::milliseconds(0);
    return request->kind == wire::Kind::Open ? delays.open : delays.render;
}

// Written to when the worker ends, so that the wait for input also sees that.
int childEnded[2] = {-1, -1};

void noteChildEnded(int)
{
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(childEnded[1], &byte, 1);
    errno = saved;
}

// The worker with its input on a pipe whose write end is returned in toWorker; it inherits
// this program's output.
pid_t startWorker(const QByteArray &program, char **argv, int &toWorker)
{
    int input[2];
    if (::pipe2(input, O_CLOEXEC) != 0)
        return -1;
    const pid_t relay = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        // The program kills a worker that does not answer by killing this relay: the real
        // worker must go with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != relay)
            ::_exit(127);
        ::dup2(input[0], STDIN_FILENO);
        argv[0] = const_cast<char *>(program.constData());
        ::execv(program.constData(), argv);
        ::_exit(127);
    }
    ::close(input[0]);
    if (child < 0) {
        ::close(input[1]);
        return -1;
    }
    toWorker = input[1];
    return child;
}

// Ends as the worker ended.
[[noreturn]] void endWithWorker(pid_t worker)
{
    int status = 0;
    while (::waitpid(worker, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        ::signal(WTERMSIG(status), SIG_DFL);
        ::raise(WTERMSIG(status));
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

} // namespace

int main(int, char **argv)
{
    const pid_t parent = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        return 1;
    const QByteArray program = qgetenv("PQ_REAL_PDFWORKER");
    if (program.isEmpty()) {
        std::fprintf(stderr, "pq-slowpdfworker: PQ_REAL_PDFWORKER is not set\n");
        return 1;
    }
    const Delays delays = delaysFromEnvironment();

    // A worker that has gone is seen when its input is written or its end is noticed.
    ::signal(SIGPIPE, SIG_IGN);
    if (::pipe2(childEnded, O_CLOEXEC | O_NONBLOCK) != 0)
        return 1;
    struct sigaction onChild {};
    onChild.sa_handler = &noteChildEnded;
    onChild.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    ::sigaction(SIGCHLD, &onChild, nullptr);

    int toWorker = -1;
    const pid_t worker = startWorker(program, argv, toWorker);
    if (worker < 0)
        return 1;

    QByteArray pending;
    // After a length beyond reason the frames are lost: bytes pass as they come.
    bool framed = true;
    for (;;) {
        pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {childEnded[0], POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (watched[1].revents != 0)
            break;
        if (watched[0].revents == 0)
            continue;
        char buffer[64 * 1024];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // The program closed our input: the worker's closes too, and it ends.
            ::close(toWorker);
            endWithWorker(worker);
        }
        pending.append(buffer, got);
        while (framed && pending.size() >= wire::LengthBytes) {
            const std::optional<quint32> length =
                wire::payloadLength(pending.constData(), MaximumRequestBytes);
            if (!length) {
                framed = false;
                break;
            }
            const qsizetype whole = wire::LengthBytes + qsizetype(*length);
            if (pending.size() < whole)
                break;
            const std::chrono::milliseconds delay =
                delayFor(delays, pending.mid(wire::LengthBytes, *length));
            if (delay.count() > 0)
                std::this_thread::sleep_for(delay);
            if (!framestream::writeAll(toWorker, pending.constData(), whole))
                endWithWorker(worker);
            pending.remove(0, whole);
        }
        if (!framed) {
            if (!framestream::writeAll(toWorker, pending.constData(), pending.size()))
                endWithWorker(worker);
            pending.clear();
        }
    }
    ::close(toWorker);
    endWithWorker(worker);
}
