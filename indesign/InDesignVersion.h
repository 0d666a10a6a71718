#pragma once

#include "platform/AppleEvent.h"

#include <QStringView>

namespace indesign {

// Versions compared with the number read from a version text. The program's messages call 5.0
// "CS3" and its script names call 7.0 "CS5".
inline constexpr double CS3DocumentVersion = 4.0;
inline constexpr double MinimumInDesignVersion = 5.0;
inline constexpr double CS5ScriptVersion = 7.0;

// The number in a version text: its longest decimal prefix ("7.0.4" is 7.0); 0 when there is
// none.
[[nodiscard]] double versionNumber(QStringView versionText);

// The get-data event for the property "vers" of the application with the signature "InDn".
[[nodiscard]] platform::AppleEvent InDesignVersionQuery();

} // namespace indesign
