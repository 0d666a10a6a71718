#pragma once

#include <QString>

#include <string>

// Text in the Mac OS Japanese encoding (Shift JIS with Apple's additions), in which the Mac
// shows file names.
namespace platform {

// The text's bytes in Mac OS Japanese. The text is composed first (a decomposed "が", as Mac
// volumes store names, becomes one character); each character the encoding lacks becomes "?".
[[nodiscard]] std::string toMacJapanese(const QString &text);

// The text as a label shows it once converted to Mac OS Japanese: the characters the
// encoding holds are unchanged, each one it lacks reads "?".
[[nodiscard]] QString macJapaneseLabelText(const QString &text);

} // namespace platform
