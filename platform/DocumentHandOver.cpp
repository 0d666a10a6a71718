/*
 * Builds and parses the one-line JSON hand-over message, and names the socket path where launches
 * reach the running instance.
 */
#include "platform/DocumentHandOver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace handover {

namespace {
const QString openKey = QStringLiteral("open");
}

QByteArray encodeDocuments(const QStringList &absolutePaths)
{
    const QJsonObject message{{openKey, QJsonArray::fromStringList(absolutePaths)}};
    // Compact JSON holds no raw line break, so the appended newline alone ends the message and the
    // reader can split on lines.
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QStringList> decodeDocuments(const QByteArray &line)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    // Malformed JSON, or a top-level array or value, is refused rather than read as an empty list.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue list = document.object().value(openKey);
    if (!list.isArray())
        return std::nullopt;
    QStringList paths;
    // A single non-string element rejects the whole message, so only some of the listed documents
    // are never opened.
    for (const QJsonValue &path : list.toArray()) {
        if (!path.isString())
            return std::nullopt;
        paths.append(path.toString());
    }
    return paths;
}

QString instanceSocketPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/pdfquorvel-instance");
}

} // namespace handover
