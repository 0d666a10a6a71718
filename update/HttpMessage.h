#pragma once

#include <QByteArray>
#include <QString>

namespace update {

// The whole HTTP/1.0 form POST that the update check writes: the request line, exactly the
// five headers "Accept", "Accept-Language", "Host", "Content-type" and "Content-length" (that
// capitalisation, no others), an empty line and the body.
[[nodiscard]] QByteArray postRequest(const QString &host, const QString &path,
                                     const QByteArray &body);

// The body of a reply as received so far: everything after the first empty line. Lines may end
// in CR LF or in a bare LF. Without an empty line there is no body yet.
[[nodiscard]] QByteArray replyBody(const QByteArray &reply);

// Where that body starts in the reply, or -1 while the reply has no empty line. A reader that
// has searched its first n bytes in vain resumes at n - 2 (or 0), since the empty line can
// straddle two reads; so a reply arriving in pieces is searched once in all.
[[nodiscard]] qsizetype bodyStart(const QByteArray &reply, qsizetype from = 0);

} // namespace update
