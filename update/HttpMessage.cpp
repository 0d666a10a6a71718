/*
 * Builds the update check's HTTP/1.0 form POST and finds where the body starts in a reply received
 * so far. replyBody searches from the start through bodyStart. bodyStart also accepts a later
 * offset, so a reader can resume searching as more bytes arrive.
 */
#include "update/HttpMessage.h"

namespace update {

QByteArray postRequest(const QString &host, const QString &path, const QByteArray &body)
{
    QByteArray request;
    request.append("POST ").append(path.toUtf8()).append(" HTTP/1.0\r\n");
    request.append("Accept: */*\r\n");
    request.append("Accept-Language: en\r\n");
    request.append("Host: ").append(host.toUtf8()).append("\r\n");
    request.append("Content-type: application/x-www-form-urlencoded\r\n");
    request.append("Content-length: ").append(QByteArray::number(body.size())).append("\r\n");
    request.append("\r\n");
    request.append(body);
    return request;
}

QByteArray replyBody(const QByteArray &reply)
{
    const qsizetype start = bodyStart(reply);
    return start < 0 ? QByteArray() : reply.mid(start);
}

qsizetype bodyStart(const QByteArray &reply, qsizetype from)
{
    // An empty line is one with nothing, or only a carriage return, before its line feed.
    const auto emptyLineAt = [&reply](qsizetype lineStart) -> qsizetype {
        // When lineStart equals the reply's size, the slice is empty and counts as no empty line,
        // so a trailing line feed waits for more data.
        const QByteArrayView line = QByteArrayView(reply).sliced(lineStart);
        if (line.startsWith('\n'))
            return 1;
        if (line.startsWith("\r\n"))
            return 2;
        return 0;
    };
    // Offsets at or below zero are clamped to zero. The reply may begin with the empty line
    // itself, which has no line feed before it.
    if (from <= 0) {
        from = 0;
        if (const qsizetype length = emptyLineAt(0); length > 0)
            return length;
    }
    // Each line feed starts a new line. For "A\r\n\r\nB", the feed at index 2 is followed by CR
    // LF, so the body starts at 2 + 1 + 2 = 5.
    for (qsizetype lineFeed = reply.indexOf('\n', from); lineFeed >= 0;
         lineFeed = reply.indexOf('\n', lineFeed + 1)) {
        if (const qsizetype length = emptyLineAt(lineFeed + 1); length > 0)
            return lineFeed + 1 + length;
    }
    return -1;
}

} // namespace update
