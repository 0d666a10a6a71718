/*
 * Turns requests and replies into QDataStream payloads and frames each with a host-order 32-bit
 * length, which the reading side checks with payloadLength before sizing a buffer. Decoders give
 * nothing, or a null image, on short, malformed or oversized input, so a garbled answer never
 * becomes a document or a page.
 */
#include "pdfworker/PdfWorkerWire.h"

#include <QDataStream>
#include <QIODevice>

#include <cstring>

namespace pdfworker::wire {

QByteArray readyPayload()
{
    return QByteArrayLiteral("ready");
}

QByteArray frame(const QByteArray &payload)
{
    const auto length = static_cast<quint32>(payload.size());
    QByteArray framed(LengthBytes, Qt::Uninitialized);
    // The length's bytes are copied as they lie in memory, matching the memcpy in payloadLength on
    // the reading side.
    std::memcpy(framed.data(), &length, LengthBytes);
    framed += payload;
    return framed;
}

std::optional<quint32> payloadLength(const char *prefix, quint32 maximum)
{
    quint32 length = 0;
    std::memcpy(&length, prefix, LengthBytes);
    // A prefix announcing more than maximum is refused before any buffer is sized from it; with
    // MaximumAnswerBytes, that is 80 MiB.
    if (length > maximum)
        return std::nullopt;
    return length;
}

QByteArray encodeRequest(const Request &request)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << quint8(request.kind) << request.path << request.page << request.pixelSize;
    return payload;
}

std::optional<Request> decodeRequest(const QByteArray &payload)
{
    QDataStream in(payload);
    quint8 kind = 0;
    Request request;
    in >> kind >> request.path >> request.page >> request.pixelSize;
    // Reading past the payload's end sets the stream status, so a truncated request is refused
    // along with an unknown kind.
    if (in.status() != QDataStream::Ok ||
        (kind != quint8(Kind::Open) && kind != quint8(Kind::Render)))
        return std::nullopt;
    request.kind = Kind(kind);
    return request;
}

QByteArray encodeOpenReply(const OpenReply &reply)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << reply.pageCount << reply.firstPageSize;
    return payload;
}

std::optional<OpenReply> decodeOpenReply(const QByteArray &payload)
{
    QDataStream in(payload);
    OpenReply reply;
    in >> reply.pageCount >> reply.firstPageSize;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return reply;
}

QByteArray encodeRenderReply(const QImage &page)
{
    // RGB32 matches the format decodeRenderReply builds; a null page travels as a 0 by 0 header
    // alone.
    const QImage pixels = page.isNull() ? page : page.convertToFormat(QImage::Format_RGB32);
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << qint32(pixels.width()) << qint32(pixels.height());
    if (!pixels.isNull())
        out.writeRawData(reinterpret_cast<const char *>(pixels.constBits()),
                         int(pixels.sizeInBytes()));
    return payload;
}

QImage decodeRenderReply(const QByteArray &payload)
{
    QDataStream in(payload);
    qint32 width = 0;
    qint32 height = 0;
    in >> width >> height;
    // The 0 by 0 header of a page that could not be drawn gives a null image here.
    if (in.status() != QDataStream::Ok || width < 1 || height < 1)
        return {};
    QImage page(width, height, QImage::Format_RGB32);
    // The rest must be exactly the pixels: 100 by 50 in RGB32 is 100 * 50 * 4 = 20,000 bytes after
    // the 8-byte header; any other length is refused.
    if (page.isNull() || payload.size() - 2 * qsizetype(sizeof(qint32)) != page.sizeInBytes())
        return {};
    std::memcpy(page.bits(), payload.constData() + 2 * sizeof(qint32), page.sizeInBytes());
    return page;
}

} // namespace pdfworker::wire
