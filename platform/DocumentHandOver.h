#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The message in which a launch hands its documents to the running instance: one JSON object
// {"open": [paths...]} on one line (JSON escapes line breaks inside file names), answered by
// the line "ok".
namespace handover {

// A message longer than this is not one of ours.
inline constexpr qsizetype MaximumMessageSize = 4 * 1024 * 1024;
inline constexpr QByteArrayView Acknowledgement = "ok\n";

[[nodiscard]] QByteArray encodeDocuments(const QStringList &absolutePaths);
// The paths of a message without its final line break; none when it is not a hand-over.
[[nodiscard]] std::optional<QStringList> decodeDocuments(const QByteArray &line);

// Where the running instance of the program listens: in the user's runtime folder.
[[nodiscard]] QString instanceSocketPath();

} // namespace handover
