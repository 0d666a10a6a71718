#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace update {

// The form encoding that the maker's update-check endpoint reads. It is not the HTML form
// encoding: a fixed set of 27 characters (hyphen-minus, low line and tilde among them) is written
// as "%" and two upper-case hexadecimal digits, a space becomes "+", and everything else,
// non-ASCII text included, travels as its UTF-8 bytes.
[[nodiscard]] QByteArray formEncode(const QString &text);

using FormFields = QList<QPair<QString, QString>>;

// The pairs in the given order, each "name=value" with both parts encoded, joined by "&".
[[nodiscard]] QByteArray formBody(const FormFields &fields);

} // namespace update
