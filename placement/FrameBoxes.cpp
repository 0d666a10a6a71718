/*
 * Builds the three facing-page frame boxes and picks one for each document page from its parity,
 * whether it is the last page, and the binding text.
 */
#include "placement/FrameBoxes.h"

#include "platform/TextNumber.h"

using textnumber::fromDouble;
using textnumber::toDouble;

namespace placement {

FacingFrameBoxes facingFrameBoxes(const QString &width, const QString &height, const QString &bleed)
{
    const double w = toDouble(width);
    const double h = toDouble(height);
    const double b = toDouble(bleed);
    const QString top = fromDouble(0 - b);
    const QString bottom = fromDouble(h + b);
    // The left box ends at the width text as typed and the right box starts there, so both meet
    // exactly at the spine; W 210 and B 3 give the right box a right edge of 423.
    return {
        {top, top, bottom, width},
        {top, width, bottom, fromDouble(2 * w + b)},
        {top, QStringLiteral("0"), bottom, fromDouble(w + b)},
    };
}

FrameBoxKind frameBoxKind(std::int32_t page, std::int32_t pageCount, const QString &binding)
{
    const bool odd = page % 2 != 0;
    // Only the exact text "0" means left binding; any other text, the empty one included, takes
    // the right-binding branch.
    if (binding == u"0") {
        if (page == 1)
            return FrameBoxKind::Lone;
        return odd ? FrameBoxKind::Right : FrameBoxKind::Left;
    }
    // Right binding with 6 pages: 1, 3, 5 left, 2 and 4 right, 6 lone; with 5 pages, page 5 is
    // left.
    if (page == pageCount)
        return odd ? FrameBoxKind::Left : FrameBoxKind::Lone;
    return odd ? FrameBoxKind::Left : FrameBoxKind::Right;
}

FrameBox frameBoxForPage(const FacingFrameBoxes &boxes, std::int32_t page, std::int32_t pageCount,
                         const QString &binding)
{
    switch (frameBoxKind(page, pageCount, binding)) {
    case FrameBoxKind::Lone:
        return boxes.loneFrameBox;
    case FrameBoxKind::Left:
        return boxes.leftFrameBox;
    case FrameBoxKind::Right:
        // Right falls out of the switch so that every path returns a box.
        break;
    }
    return boxes.rightFrameBox;
}

} // namespace placement
