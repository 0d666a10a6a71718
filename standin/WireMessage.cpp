/*
 * Parses one received line into a script call, an event, a model request or a malformed message
 * carrying the reason. It also writes the JSON lines that are sent back and journaled.
 * parseMessage checks the length, the JSON syntax and the object shape. It then picks the message
 * kind by the key the object holds and leaves the field checks to parseScript or parseEvent. The
 * output helpers build their text by hand through jsonString.
 */
#include "standin/WireMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace standin {

namespace {

MalformedMessage malformed(const QString &error)
{
    return MalformedMessage{error};
}

// JSON numbers arrive as doubles, so an integer means a finite value with no fraction inside the
// qint32 range: 7 and 1e3 pass, 3.5 and 2147483648 do not.
bool isInt32(double value)
{
    return std::isfinite(value) && value == std::trunc(value) &&
           value >= std::numeric_limits<qint32>::min() &&
           value <= std::numeric_limits<qint32>::max();
}

Message parseScript(const QJsonObject &object)
{
    const QJsonValue script = object.value(QLatin1String("script"));
    const QJsonValue id = object.value(QLatin1String("id"));
    const QJsonValue params = object.value(QLatin1String("params"));
    // Fields are checked in the order script, id, params, and the first failure is the one
    // reported; other keys are ignored.
    if (!script.isString())
        return malformed(QStringLiteral("\"script\" must be a text"));
    if (!id.isDouble() || !isInt32(id.toDouble()))
        return malformed(QStringLiteral("\"id\" must be an integer"));
    if (!params.isArray())
        return malformed(QStringLiteral("\"params\" must be an array"));
    ScriptMessage message{script.toString(), static_cast<int>(id.toDouble()), {}};
    const QJsonArray array = params.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue value = array.at(i);
        // Each element must be a text or a 32-bit integer; the error counts parameters from 1, so
        // a bad third element reports parameter 3.
        if (value.isString())
            message.parameters.append(value.toString());
        else if (value.isDouble() && isInt32(value.toDouble()))
            message.parameters.append(static_cast<qint32>(value.toDouble()));
        else
            return malformed(
                QStringLiteral("parameter %1 is neither a 32-bit integer nor a text").arg(i + 1));
    }
    return message;
}

Message parseEvent(const QJsonObject &object)
{
    EventMessage message;
    const std::pair<const char *, QString *> fields[] = {{"event", &message.event},
                                                         {"class", &message.eventClass},
                                                         {"target", &message.target},
                                                         {"property", &message.property}};
    // All four fields must be texts, checked in the listed order; the wire key "class" fills
    // eventClass.
    for (const auto &[key, field] : fields) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isString())
            return malformed(QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key)));
        *field = value.toString();
    }
    return message;
}

} // namespace

Message parseMessage(QByteArrayView line)
{
    // Checked before parsing, so an oversized line is never handed to the JSON parser.
    if (line.size() > maximumMessageBytes)
        return malformed(QStringLiteral("message longer than %1 bytes").arg(maximumMessageBytes));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        return malformed(
            QStringLiteral("not JSON: %1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        return malformed(QStringLiteral("not a JSON object"));
    const QJsonObject object = document.object();
    // An object holding both "script" and "event" is read as a script call.
    if (object.contains(QLatin1String("script")))
        return parseScript(object);
    if (object.contains(QLatin1String("event")))
        return parseEvent(object);
    // Only the text "model" matches; any other value or type under "request" falls through to
    // malformed.
    if (object.value(QLatin1String("request")) == QLatin1String("model"))
        return ModelRequest{};
    return malformed(QStringLiteral("neither a script call, an event nor a model request"));
}

QByteArray jsonParameters(const ParameterList &parameters)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        if (i > 0)
            out += ',';
        // Integers are written as decimal digits and texts go through jsonString, so the list 3,
        // "a" becomes [3,"a"].
        if (const auto *integer = std::get_if<qint32>(&parameters.at(i)))
            out += QByteArray::number(*integer);
        else
            out += jsonString(std::get<QString>(parameters.at(i)));
    }
    out += ']';
    return out;
}

QByteArray replyLine(const QString &reply)
{
    // One line per answer: the trailing line feed is what separates messages on the wire.
    return "{\"reply\":" + jsonString(reply) + "}\n";
}

QByteArray errorLine(const QString &error)
{
    return "{\"error\":" + jsonString(error) + "}\n";
}

} // namespace standin
