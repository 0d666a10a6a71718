#include "platform/ScriptWire.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace scriptwire {

QByteArray jsonString(QStringView text)
{
    static constexpr char hex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (const char byte : utf8) {
        const auto c = static_cast<unsigned char>(byte);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xf];
            } else {
                out += byte;
            }
        }
    }
    out += '"';
    return out;
}

QByteArray encodeScriptRequest(const platform::ScriptRequest &request)
{
    QByteArray out;
    out.reserve(64 + 24 * request.parameters.size());
    out += "{\"script\":";
    out += jsonString(request.resourceName);
    out += ",\"id\":";
    out += QByteArray::number(request.resourceId);
    out += ",\"params\":[";
    bool first = true;
    for (const platform::ScriptParameter &parameter : request.parameters) {
        if (!first)
            out += ',';
        first = false;
        if (const auto *integer = std::get_if<std::int32_t>(&parameter))
            out += QByteArray::number(*integer);
        else
            out += jsonString(std::get<QString>(parameter));
    }
    out += "]}\n";
    return out;
}

std::optional<QByteArray> encodeAppleEvent(const platform::AppleEvent &event)
{
    const auto &parameters = event.parameters();
    if (parameters.size() != 1 || !parameters.contains(platform::keyDirectObject))
        return std::nullopt;
    QByteArray out = "{\"event\":" + jsonString(event.eventId());
    out += ",\"class\":" + jsonString(event.eventClass());
    out += ",\"target\":" + jsonString(event.targetSignature());
    out += ",\"property\":" + jsonString(parameters.value(platform::keyDirectObject).property);
    out += "}\n";
    return out;
}

std::optional<QString> decodeReply(QByteArrayView line)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue reply = document.object().value(QLatin1String("reply"));
    if (!reply.isString())
        return std::nullopt;
    return reply.toString();
}

} // namespace scriptwire
