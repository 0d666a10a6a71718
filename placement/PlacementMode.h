#pragma once

#include <cstdint>

namespace placement {

// How a page sits in its frame: the values of the main window's harikomisettei. The property
// is a plain 32-bit integer, so code that reads it must also expect values outside the four.
enum PlacementMode : std::int32_t {
    PlaceCenter = 0,
    PlaceFit = 1,
    PlacePfit = 2,
    PlaceFree = 3,
};

} // namespace placement
