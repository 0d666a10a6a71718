// The raw HTTP reply of the update-check server, as received before the connection closed.

#include "fuzz/FuzzTarget.h"
#include "update/HttpMessage.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray reply = fuzz::bytes(data, size).toByteArray();
    const QByteArray body = update::replyBody(reply);
    if (body.isEmpty())
        return 0;
    fuzz::expect(reply.endsWith(body), "the body is the end of the reply");
    const QByteArray head = reply.chopped(body.size());
    fuzz::expect(head == "\n" || head == "\r\n" || head.endsWith("\n\n") || head.endsWith("\n\r\n"),
                 "the body follows an empty line");
    static_cast<void>(QString::fromUtf8(body));
    return 0;
}
