// The raw HTTP reply of the update-check server, as received before the connection closed.

#include "fuzz/FuzzTarget.h"
#include "update/HttpMessage.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray reply = fuzz::bytes(data, size).toByteArray();
    // The client searches a reply that arrives in two pieces by resuming after the first.
    const qsizetype start = update::bodyStart(reply);
    const qsizetype firstPiece = size == 0 ? 0 : data[0] % (reply.size() + 1);
    if (update::bodyStart(reply.first(firstPiece)) < 0)
        fuzz::expect(update::bodyStart(reply, firstPiece - 2) == start,
                     "a resumed search finds the same body");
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
