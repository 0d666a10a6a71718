#pragma once

#include "placement/PlacementPass.h"

#include <cstdint>

namespace placement {

// The side of the spine on which a document page lies.
enum class PageSide {
    RightHand,
    LeftHand,
};

// The side of document page `page` (from 1) for the binding pop-up's index: 0 is left binding,
// any other index right binding. Only the parity of the page decides, the first and the last
// page included. The booklet document pairs its pages as printer spreads, so its sides are the
// reverse of the facing-page document's. The single-page pass has no sides and does not ask;
// it is answered as the facing-page pass.
[[nodiscard]] PageSide pageSide(PlacementPass pass, std::int32_t page, std::int32_t bindingIndex);

} // namespace placement
