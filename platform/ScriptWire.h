#pragma once

#include "platform/AppleEvent.h"
#include "platform/JsonText.h"
#include "platform/ScriptingComponent.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The messages that carry script calls and Apple events over the local socket of the target
// application: one line of compact JSON each way (standin/FORMAT.md describes them).
namespace scriptwire {

// Longest reply line accepted; a longer one counts as a broken reply.
inline constexpr qsizetype maximumReplyBytes = 1024 * 1024;

using jsontext::jsonString;

// {"script":NAME,"id":ID,"params":[...]} and a line feed.
[[nodiscard]] QByteArray encodeScriptRequest(const platform::ScriptRequest &request);

// {"event":ID,"class":CLASS,"target":SIGNATURE,"property":CODE} and a line feed; no value for
// an event whose parameters the message cannot carry (anything but one property specifier as
// its direct object).
[[nodiscard]] std::optional<QByteArray> encodeAppleEvent(const platform::AppleEvent &event);

// The text of a {"reply":TEXT} line; no value for an error reply or anything else.
[[nodiscard]] std::optional<QString> decodeReply(QByteArrayView line);

} // namespace scriptwire
