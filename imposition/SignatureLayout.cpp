/*
 * Counts sheet sides for a signature layout and tells two-sided layouts from the rest; sideCount
 * relies on isTwoSided for its even rounding.
 */
#include "imposition/SignatureLayout.h"

#include <cmath>

namespace imposition {

bool isTwoSided(SignatureLayout layout)
{
    switch (layout) {
    case SignatureLayout::HorizontalTwoSided:
    case SignatureLayout::VerticalTwoSided:
    case SignatureLayout::HorizontalStackTwoSided:
    case SignatureLayout::VerticalStackTwoSided:
        return true;
    default:
        return false;
    }
}

std::int64_t sideCount(SignatureLayout layout, std::int32_t pageCount,
                       std::int32_t positionsPerSide)
{
    if (layout == SignatureLayout::Repeat)
        return pageCount;
    const auto sides =
        static_cast<std::int64_t>(std::ceil(double(pageCount) / double(positionsPerSide)));
    // For 25 pages at 12 positions, ceil gives 3 and a two-sided layout raises it to 4.
    return isTwoSided(layout) && sides % 2 != 0 ? sides + 1 : sides;
}

} // namespace imposition
