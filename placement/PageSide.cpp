#include "placement/PageSide.h"

namespace placement {

PageSide pageSide(PlacementPass pass, std::int32_t page, std::int32_t bindingIndex)
{
    const bool odd = page % 2 != 0;
    const bool leftBinding = bindingIndex == 0;
    // Facing pages bound on the left start on a right-hand page.
    bool rightHand = odd == leftBinding;
    if (pass == PlacementPass::Booklet)
        rightHand = !rightHand;
    return rightHand ? PageSide::RightHand : PageSide::LeftHand;
}

} // namespace placement
