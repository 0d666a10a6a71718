#pragma once

#include "placement/PageSide.h"
#include "placement/PlacementPass.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace placement {

// The gutter shift, the last parameter of the facing-page placement scripts: a length in
// millimetres as text, worked out from the gutter text (read as a number g; a text that is not
// a number reads as 0) and the whole-millimetre bleed b of the run, in double precision:
//
//   mode         pass          right-hand page       left-hand page
//   PlaceCenter  both          g - b/2               (0 - g) + b/2
//   PlaceFit,    both          the gutter text       0 - g
//   PlacePfit                  exactly as typed
//   PlaceFree    facing-page   g - b                 0 - g
//   PlaceFree    booklet       g                     (0 - g) + b
//
// placementMode is the value of harikomisettei; for a value outside the four no script is
// called for the row, and the answer is empty.
[[nodiscard]] std::optional<QString> gutterShift(PlacementPass pass, std::int32_t placementMode,
                                                 PageSide side, const QString &gutterText,
                                                 std::int32_t bleed);

} // namespace placement
