#pragma once

#include <QString>

#include <cstdint>

namespace placement {

// The whole-millimetre bleed of a placement run: the number in the bleed field's text truncated
// to a 32-bit integer while the field is enabled, 0 while it is disabled (its text then does
// not count). The document scripts get the bleed text as typed; the placement scripts only
// ever see this integer.
[[nodiscard]] std::int32_t integerBleed(bool bleedEnabled, const QString &bleedText);

// An offset as the free placement scripts receive it: the number in the offset field's text
// plus the whole-millimetre bleed, in double precision, written as text.
[[nodiscard]] QString placementOffset(const QString &offsetText, std::int32_t bleed);

} // namespace placement
