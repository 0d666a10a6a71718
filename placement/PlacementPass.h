#pragma once

#include <cstdint>

namespace placement {

// The three ways the page placement engine walks the page list, chosen once per run.
enum class PlacementPass {
    SinglePage, // single pages and spreads: list order, no page sides
    FacingPage, // facing pages without booklet: list order, page sides and gutter shift
    Booklet,    // facing pages in booklet order
};

// facingPagesSelected: whether the arrangement "頁組" is chosen. bookletIndex: the selected
// index of the booklet pop-up (-1 when nothing is selected); only its value counts, not
// whether the pop-up is enabled, and the binding side plays no part.
[[nodiscard]] PlacementPass choosePlacementPass(bool facingPagesSelected,
                                                std::int32_t bookletIndex);

} // namespace placement
