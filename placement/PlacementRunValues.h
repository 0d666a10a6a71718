#pragma once

#include "placement/PlacementPass.h"

#include <QString>

#include <cstdint>

namespace placement {

// What the page placement engine reads once, when a run starts, and keeps to its end
// whatever the operator changes meanwhile.
struct PlacementRunValues {
    QString transparentFlag; // "1" for a transparent background, else "0"
    std::int32_t bleed = 0;  // the whole-millimetre bleed (0 while the bleed is switched off)
    QString scaleX;          // the scale texts as typed
    QString scaleY;
    QString offsetX; // the offsets plus the whole-millimetre bleed, as text
    QString offsetY;
    std::int32_t rowCount = 0;
    PlacementPass pass = PlacementPass::SinglePage;
    std::int32_t bookletIndex = 0; // the booklet kind, for the booklet order
};

} // namespace placement
