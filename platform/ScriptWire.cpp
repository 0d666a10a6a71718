/*
 * Builds outgoing request lines by hand as compact JSON and reads reply lines with QJsonDocument.
 * Every outgoing message ends in a line feed, since each message is one line.
 */
#include "platform/ScriptWire.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace scriptwire {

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
        // Integers go out as bare digits and texts through jsonString, so the parameter 1 and the
        // text "1" stay different on the wire.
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
    // An event with no parameters, with more than one, or with a single one under another key is
    // refused.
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
    // Any line that is not a JSON object, or whose "reply" is missing or not a string, gives no
    // value, so an error reply cannot pass for an answer.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue reply = document.object().value(QLatin1String("reply"));
    if (!reply.isString())
        return std::nullopt;
    return reply.toString();
}

} // namespace scriptwire
