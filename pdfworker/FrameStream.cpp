/*
 * Moves length-prefixed frames over a blocking descriptor: readFrame reads the prefix, lets
 * wire::payloadLength check it against the caller's maximum before any buffer is made, then reads
 * the payload; writeFrame builds the whole frame with wire::frame and writes it. readExactly and
 * writeAll repeat partial transfers until the count is done.
 */
#include "pdfworker/FrameStream.h"

#include "pdfworker/PdfWorkerWire.h"

#include <cerrno>

#include <unistd.h>

namespace pdfworker::framestream {

bool readExactly(int descriptor, char *data, qsizetype count)
{
    while (count > 0) {
        const ssize_t got = ::read(descriptor, data, size_t(count));
        if (got < 0 && errno == EINTR)
            continue;
        // A return of 0 is end of file, so a frame cut short, say three of four prefix bytes,
        // fails instead of looping.
        if (got <= 0)
            return false;
        data += got;
        count -= got;
    }
    return true;
}

bool writeAll(int descriptor, const char *data, qsizetype count)
{
    while (count > 0) {
        const ssize_t put = ::write(descriptor, data, size_t(count));
        if (put < 0 && errno == EINTR)
            continue;
        // A write of nothing for a nonzero count is taken as failure, so the loop cannot spin
        // without progress.
        if (put <= 0)
            return false;
        data += put;
        count -= put;
    }
    return true;
}

std::optional<QByteArray> readFrame(int descriptor, quint32 maximumPayload)
{
    char prefix[wire::LengthBytes];
    if (!readExactly(descriptor, prefix, wire::LengthBytes))
        return std::nullopt;
    const std::optional<quint32> length = wire::payloadLength(prefix, maximumPayload);
    if (!length)
        return std::nullopt;
    // A length of 0 gives an empty payload, and readExactly answers true at once.
    QByteArray payload(qsizetype(*length), Qt::Uninitialized);
    if (!readExactly(descriptor, payload.data(), payload.size()))
        return std::nullopt;
    return payload;
}

bool writeFrame(int descriptor, const QByteArray &payload)
{
    const QByteArray bytes = wire::frame(payload);
    return writeAll(descriptor, bytes.constData(), bytes.size());
}

} // namespace pdfworker::framestream
