#include "imposition/SignatureLayout.h"

#include "platform/TextNumber.h"

#include <cmath>
#include <limits>

namespace imposition {

std::optional<SignatureLayout> signatureLayoutFromIndex(std::int32_t index)
{
    if (index < 0 || index > 8)
        return std::nullopt;
    return static_cast<SignatureLayout>(index);
}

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

std::int32_t sideCount(SignatureLayout layout, std::int32_t pageCount,
                       std::int32_t positionsPerSide)
{
    if (positionsPerSide < 1 || pageCount < 0)
        return 0;
    if (layout == SignatureLayout::Repeat)
        return pageCount;
    const std::int32_t sides =
        textnumber::toInt32(std::ceil(double(pageCount) / double(positionsPerSide)));
    if (isTwoSided(layout) && sides % 2 != 0) {
        // The largest 32-bit count is odd; the even count below it is the nearest that forms
        // whole sheets (no table that large is ever filled).
        if (sides == std::numeric_limits<std::int32_t>::max())
            return sides - 1;
        return sides + 1;
    }
    return sides;
}

} // namespace imposition
