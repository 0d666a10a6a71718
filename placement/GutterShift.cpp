/*
 * Works out the gutter shift text for one row from the placement mode, the pass and the page side.
 */
#include "placement/GutterShift.h"

#include "placement/PlacementMode.h"
#include "platform/TextNumber.h"

namespace placement {

std::optional<QString> gutterShift(PlacementPass pass, std::int32_t placementMode, PageSide side,
                                   const QString &gutterText, std::int32_t bleed)
{
    const bool right = side == PageSide::RightHand;
    const double g = textnumber::toDouble(gutterText);
    const double b = bleed;
    // The left-hand values subtract from 0 rather than negate, so a zero gutter gives "0",
    // never "-0".
    switch (placementMode) {
    case PlaceCenter:
        // Gutter 5 and bleed 3 give 3.5 on a right-hand page and -3.5 on a left-hand one.
        return textnumber::fromDouble(right ? g - b / 2 : (0 - g) + b / 2);
    case PlaceFit:
    case PlacePfit:
        // The right-hand side returns the text untouched, so it keeps its typed form even when it
        // is not a number.
        return right ? gutterText : textnumber::fromDouble(0 - g);
    case PlaceFree:
        if (pass == PlacementPass::Booklet)
            return textnumber::fromDouble(right ? g : (0 - g) + b);
        return textnumber::fromDouble(right ? g - b : 0 - g);
    default:
        return std::nullopt;
    }
}

} // namespace placement
