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

} // namespace update
