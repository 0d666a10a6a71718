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
    qsizetype lineStart = 0;
    while (lineStart < reply.size()) {
        const qsizetype lineFeed = reply.indexOf('\n', lineStart);
        if (lineFeed < 0)
            break;
        const qsizetype lineLength = lineFeed - lineStart;
        if (lineLength == 0 || (lineLength == 1 && reply.at(lineStart) == '\r'))
            return reply.mid(lineFeed + 1);
        lineStart = lineFeed + 1;
    }
    return {};
}

} // namespace update
