/*
 * Reads a grid field the way every number field is read and accepts only whole numbers in range.
 */
#include "imposition/GridSize.h"

#include "platform/TextNumber.h"

#include <cmath>

namespace imposition {

std::optional<std::int32_t> validGridSize(QStringView text)
{
    const double value = textnumber::toDouble(text);
    // A NaN fails both comparisons and is refused; 2.5 passes the range but fails the trunc test.
    if (!(value >= 1 && value <= kMaxGridSize) || std::trunc(value) != value)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace imposition
