// A PDF worker for tests, run in place of pdfquorvel-pdfworker: it speaks the same wire, but
// what it does for a request is written in the request's path, steps parted by ';':
//   hold N     takes N MiB at once and keeps it
//   grow N     takes N MiB, 8 MiB every 2 ms (4 GiB a second, as a file that inflates), and
//              keeps it
//   sleep N    waits N ms
//   hang       never answers
// It then answers as the worker does for a sound one-page file of 100 × 200 points, or with a
// white page. It ignores its held memory limit.
#include "pdfworker/FrameStream.h"
#include "pdfworker/PdfWorkerWire.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using namespace pdfworker;
using namespace std::chrono_literals;

constexpr qint64 MiB = 1024 * 1024;

std::vector<std::unique_ptr<char[]>> kept;

void take(qint64 bytes)
{
    auto block = std::make_unique_for_overwrite<char[]>(size_t(bytes));
    // Touched, so that it counts as resident.
    std::memset(block.get(), 1, size_t(bytes));
    kept.push_back(std::move(block));
}

void perform(const QString &script)
{
    for (const QString &step : script.split(u';', Qt::SkipEmptyParts)) {
        const QStringList words = step.split(u' ', Qt::SkipEmptyParts);
        const QString verb = words.value(0);
        const qint64 amount = words.value(1).toLongLong();
        if (verb == u"hold") {
            take(amount * MiB);
        } else if (verb == u"grow") {
            for (qint64 taken = 0; taken < amount * MiB; taken += 8 * MiB) {
                take(8 * MiB);
                std::this_thread::sleep_for(2ms);
            }
        } else if (verb == u"sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(amount));
        } else if (verb == u"hang") {
            for (;;)
                ::pause();
        }
    }
}

} // namespace

int main()
{
    if (!framestream::writeFrame(STDOUT_FILENO, wire::readyPayload()))
        return 1;
    while (const std::optional<QByteArray> payload =
               framestream::readFrame(STDIN_FILENO, 1024 * 1024)) {
        const std::optional<wire::Request> request = wire::decodeRequest(*payload);
        if (!request)
            return 1;
        perform(request->path);
        QByteArray answer;
        if (request->kind == wire::Kind::Open) {
            answer = wire::encodeOpenReply({1, QSizeF(100, 200)});
        } else {
            QImage page(request->pixelSize, QImage::Format_RGB32);
            page.fill(Qt::white);
            answer = wire::encodeRenderReply(page);
        }
        if (!framestream::writeFrame(STDOUT_FILENO, answer))
            return 1;
    }
    return 0;
}
