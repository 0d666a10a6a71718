// The PDF worker: opens and renders PDF files for the program and the InDesign stand-in, which
// start it and talk to it over its standard input and output (see PdfWorkerWire.h). The PDF
// library runs here so that a file on which it spins or crashes costs only this process, which
// its caller then ends or restarts.
#include "pdfworker/FrameStream.h"
#include "pdfworker/PdfDocumentCache.h"
#include "pdfworker/PdfWorker.h"
#include "pdfworker/PdfWorkerWire.h"
#include "pdfworker/ResidentSize.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfDocument>

#include <cerrno>
#include <cstring>
#include <malloc.h>
#include <optional>

#include <unistd.h>

namespace {

using namespace pdfworker;

// Larger renders are refused rather than allocated.
constexpr int MaximumRenderSide = 16384;
constexpr qint64 MaximumRenderPixels = 4096 * 4096;
// Requests carry a path and a few numbers.
constexpr quint32 MaximumRequestBytes = 1024 * 1024;

QImage render(QPdfDocument &document, int page, QSize pixelSize)
{
    if (page < 0 || page >= document.pageCount() || pixelSize.isEmpty() ||
        pixelSize.width() > MaximumRenderSide || pixelSize.height() > MaximumRenderSide ||
        qint64(pixelSize.width()) * pixelSize.height() > MaximumRenderPixels)
        return {};
    const QImage drawn = document.render(page, pixelSize);
    if (drawn.isNull())
        return {};
    // QtPdf leaves the paper transparent; paper shows white.
    QImage paper(pixelSize, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(QPoint(0, 0), drawn);
    painter.end();
    return paper;
}

QByteArray answer(PdfDocumentCache &cache, const wire::Request &request)
{
    QPdfDocument *document = cache.document(request.path);
    switch (request.kind) {
    case wire::Kind::Open:
        if (!document)
            return wire::encodeOpenReply({});
        return wire::encodeOpenReply({document->pageCount(), document->pagePointSize(0)});
    case wire::Kind::Render:
        return wire::encodeRenderReply(document ? render(*document, request.page, request.pixelSize)
                                                : QImage());
    }
    return {};
}

// Lets go of documents, oldest first, until the worker holds less than limit; false when even
// none held leaves it holding more (memory that only ending gives back).
bool holdLessThan(qint64 limit, PdfDocumentCache &cache, const ResidentSize &resident)
{
    const auto under = [&] { return resident.bytes().value_or(0) < limit; };
    while (!under()) {
        // What the library freed stays with this process (see the mallopt calls in main) until
        // it is trimmed.
        ::malloc_trim(0);
        if (under())
            return true;
        if (cache.size() == 0)
            return false;
        cache.dropOldest();
    }
    return true;
}

// The held memory limit, given by the caller as the one argument.
qint64 heldMemoryLimit(int argc, char **argv)
{
    bool ok = false;
    const qint64 limit = argc > 1 ? QByteArray(argv[1]).toLongLong(&ok) : 0;
    return ok && limit > 0 ? limit : PdfWorker::DefaultHeldMemoryLimit;
}

} // namespace

int main(int argc, char **argv)
{
    // Pages are drawn into fresh buffers of a few hundred kilobytes, call after call: kept on
    // the heap they are reused, where mapped afresh every page of them faults in again.
    ::mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    QCoreApplication application(argc, argv);
    const qint64 heldLimit = heldMemoryLimit(argc, argv);
    const ResidentSize resident;
    PdfDocumentCache cache;
    if (!framestream::writeFrame(STDOUT_FILENO, wire::readyPayload()))
        return 1;
    while (const std::optional<QByteArray> payload =
               framestream::readFrame(STDIN_FILENO, MaximumRequestBytes)) {
        const std::optional<wire::Request> request = wire::decodeRequest(*payload);
        if (!request || !framestream::writeFrame(STDOUT_FILENO, answer(cache, *request)))
            return 1;
        // After the answer, while the caller reads it.
        if (!holdLessThan(heldLimit, cache, resident))
            return wire::MemoryExitCode;
    }
    return 0;
}
