#include "imposition/GridSize.h"

#include "platform/TextNumber.h"

#include <cmath>

namespace imposition {

std::optional<std::int32_t> validGridSize(QStringView text)
{
    const double value = textnumber::toDouble(text);
    if (!(value >= 1 && value <= kMaxGridSize) || std::trunc(value) != value)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t positionsPerSide(std::int32_t columns, std::int32_t rows)
{
    const auto inRange = [](std::int32_t size) { return size >= 1 && size <= kMaxGridSize; };
    if (!inRange(columns) || !inRange(rows))
        return 0;
    return columns * rows;
}

} // namespace imposition
