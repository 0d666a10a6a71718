#include "update/FormEncoding.h"

#include <string_view>

namespace update {

namespace {

// Escaping these one after another, the percent sign first, gives the same text as this
// single pass: the digits that an escape writes are never escaped themselves.
constexpr std::string_view escapedCharacters = "%&=,/\\][{}`~-_()*^$#!+;<>\r\n";

void appendEncoded(QByteArray &out, const QString &text)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    for (const char byte : text.toUtf8()) {
        if (escapedCharacters.find(byte) != std::string_view::npos) {
            const auto code = static_cast<unsigned char>(byte);
            out.append('%');
            out.append(hexDigits[code >> 4]);
            out.append(hexDigits[code & 0x0F]);
        } else if (byte == ' ') {
            out.append('+');
        } else {
            out.append(byte);
        }
    }
}

} // namespace

QByteArray formEncode(const QString &text)
{
    QByteArray out;
    appendEncoded(out, text);
    return out;
}

QByteArray formBody(const FormFields &fields)
{
    QByteArray body;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            body.append('&');
        appendEncoded(body, fields[i].first);
        body.append('=');
        appendEncoded(body, fields[i].second);
    }
    return body;
}

} // namespace update
