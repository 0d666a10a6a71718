#pragma once

#include <QString>

#include <cstdint>

namespace placement {

// The progress bar value for row `done` of `total`: 100.0 / total, then times done, in double
// precision, truncated to a whole number. Dividing first is why the last of 97 rows shows 99
// (99.99999999999999). The engine never reports with a total below 1; such a total gives 0.
[[nodiscard]] std::int32_t progressValue(std::int32_t done, std::int32_t total);

// The progress label: done, "/", total ("3/12").
[[nodiscard]] QString progressText(std::int32_t done, std::int32_t total);

} // namespace placement
