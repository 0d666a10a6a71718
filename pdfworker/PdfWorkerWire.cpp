#include "pdfworker/PdfWorkerWire.h"

#include <QDataStream>
#include <QIODevice>

#include <cstring>

namespace pdfworker::wire {

namespace {

constexpr qsizetype LengthBytes = sizeof(quint32);

// Far above any frame the worker sends (the largest render is 64 MiB): a longer one can only
// come from a confused peer.
constexpr quint32 MaximumFrameBytes = 80u * 1024u * 1024u;

} // namespace

QByteArray readyPayload()
{
    return QByteArrayLiteral("ready");
}

QByteArray frame(const QByteArray &payload)
{
    const auto length = static_cast<quint32>(payload.size());
    QByteArray framed(LengthBytes, Qt::Uninitialized);
    std::memcpy(framed.data(), &length, LengthBytes);
    framed += payload;
    return framed;
}

std::optional<QByteArray> takeFrame(QByteArray &buffer)
{
    if (buffer.size() < LengthBytes)
        return std::nullopt;
    quint32 length = 0;
    std::memcpy(&length, buffer.constData(), LengthBytes);
    if (length > MaximumFrameBytes) {
        buffer.clear();
        return QByteArray();
    }
    if (buffer.size() < LengthBytes + qsizetype(length))
        return std::nullopt;
    QByteArray payload = buffer.mid(LengthBytes, length);
    buffer.remove(0, LengthBytes + length);
    return payload;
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
    if (in.status() != QDataStream::Ok || width < 1 || height < 1)
        return {};
    QImage page(width, height, QImage::Format_RGB32);
    if (page.isNull() || payload.size() - 2 * qsizetype(sizeof(qint32)) != page.sizeInBytes())
        return {};
    std::memcpy(page.bits(), payload.constData() + 2 * sizeof(qint32), page.sizeInBytes());
    return page;
}

} // namespace pdfworker::wire
