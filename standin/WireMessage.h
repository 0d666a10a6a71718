#pragma once

#include "platform/JsonText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <variant>

// The messages the stand-in receives and the lines it answers and journals (FORMAT.md).
namespace standin {

// Longest message accepted, line feed excluded.
inline constexpr qsizetype maximumMessageBytes = 1024 * 1024;

using Parameter = std::variant<qint32, QString>;
using ParameterList = QList<Parameter>;

struct ScriptMessage {
    QString script;
    int id = 0;
    ParameterList parameters;
};

struct EventMessage {
    QString event;
    QString eventClass;
    QString target;
    QString property;
};

struct ModelRequest {};

struct MalformedMessage {
    QString error;
};

using Message = std::variant<ScriptMessage, EventMessage, ModelRequest, MalformedMessage>;

[[nodiscard]] Message parseMessage(QByteArrayView line);

// JSON texts written by hand, so that the keys keep the order the journal promises.
using jsontext::jsonString;
[[nodiscard]] QByteArray jsonParameters(const ParameterList &parameters);
[[nodiscard]] QByteArray replyLine(const QString &reply);
[[nodiscard]] QByteArray errorLine(const QString &error);

} // namespace standin
