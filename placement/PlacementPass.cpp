/*
 * No facing pages gives the single-page pass; otherwise any booklet index above 0 gives the
 * booklet pass.
 */
#include "placement/PlacementPass.h"

namespace placement {

PlacementPass choosePlacementPass(bool facingPagesSelected, std::int32_t bookletIndex)
{
    if (!facingPagesSelected)
        return PlacementPass::SinglePage;
    return bookletIndex > 0 ? PlacementPass::Booklet : PlacementPass::FacingPage;
}

} // namespace placement
