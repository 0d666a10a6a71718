// The PDF worker: opens and renders PDF files for the program and the InDesign stand-in, which
// start it and talk to it over its standard input and output (see PdfWorkerWire.h). The PDF
// library runs here so that a file on which it spins or crashes costs only this process, which
// its caller then ends or restarts.
#include "pdfworker/PdfDocumentCache.h"
#include "pdfworker/PdfWorkerWire.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfDocument>

#include <cerrno>
#include <cstring>
#include <optional>

#include <unistd.h>

namespace {

using namespace pdfworker;

// Larger renders are refused rather than allocated.
constexpr int MaximumRenderSide = 16384;
constexpr qint64 MaximumRenderPixels = 4096 * 4096;
constexpr quint32 MaximumRequestBytes = 1024 * 1024;

bool readExactly(char *data, qsizetype count)
{
    while (count > 0) {
        const ssize_t got = ::read(STDIN_FILENO, data, size_t(count));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        count -= got;
    }
    return true;
}

bool writeAll(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype count = bytes.size();
    while (count > 0) {
        const ssize_t put = ::write(STDOUT_FILENO, data, size_t(count));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        count -= put;
    }
    return true;
}

std::optional<QByteArray> readFrame()
{
    QByteArray buffer(sizeof(quint32), Qt::Uninitialized);
    if (!readExactly(buffer.data(), buffer.size()))
        return std::nullopt;
    quint32 length = 0;
    std::memcpy(&length, buffer.constData(), sizeof length);
    // Requests carry a path and a few numbers.
    if (length > MaximumRequestBytes)
        return std::nullopt;
    buffer.resize(qsizetype(sizeof length) + length);
    if (!readExactly(buffer.data() + sizeof length, length))
        return std::nullopt;
    return wire::takeFrame(buffer);
}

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    PdfDocumentCache cache;
    if (!writeAll(wire::frame(wire::readyPayload())))
        return 1;
    while (const std::optional<QByteArray> payload = readFrame()) {
        const std::optional<wire::Request> request = wire::decodeRequest(*payload);
        if (!request || !writeAll(wire::frame(answer(cache, *request))))
            return 1;
    }
    return 0;
}
