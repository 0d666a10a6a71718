#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

// What the program and its PDF worker say to each other over the worker's standard input and
// output: frames of a 32-bit length (host order: both ends run on one machine) and a payload.
namespace pdfworker::wire {

enum class Kind : quint8 { Open = 1, Render = 2 };

struct Request {
    Kind kind = Kind::Open;
    QString path;
    qint32 page = 0; // Render only: index from 0
    QSize pixelSize; // Render only
};

struct OpenReply {
    qint32 pageCount = 0; // 0 when the file does not open
    QSizeF firstPageSize; // in points
};

// What a worker says first, once it is ready for requests.
[[nodiscard]] QByteArray readyPayload();

// A worker's one argument is its held memory limit in bytes. It exits with this when, after an
// answer, only ending gives back enough memory: a request sent to it meanwhile was never read.
inline constexpr int MemoryExitCode = 3;

inline constexpr qsizetype LengthBytes = sizeof(quint32);

// The length prefix before the payload.
[[nodiscard]] QByteArray frame(const QByteArray &payload);
// The payload length that a frame's first LengthBytes bytes announce; nothing when it is
// beyond what any frame holds.
[[nodiscard]] std::optional<quint32> payloadLength(const char *prefix, quint32 maximum);

// Far above any frame the worker sends (the largest render is 64 MiB).
inline constexpr quint32 MaximumAnswerBytes = 80u * 1024u * 1024u;

[[nodiscard]] QByteArray encodeRequest(const Request &request);
[[nodiscard]] std::optional<Request> decodeRequest(const QByteArray &payload);

[[nodiscard]] QByteArray encodeOpenReply(const OpenReply &reply);
[[nodiscard]] std::optional<OpenReply> decodeOpenReply(const QByteArray &payload);

// A rendered page travels as raw RGB32 pixels; a null image says the page could not be drawn.
[[nodiscard]] QByteArray encodeRenderReply(const QImage &page);
[[nodiscard]] QImage decodeRenderReply(const QByteArray &payload);

} // namespace pdfworker::wire
