#pragma once

#include <cstdint>

namespace imposition {

// The nine signature layouts, numbered as the entries of the layout pop-up menu.
enum class SignatureLayout : std::int32_t {
    Repeat = 0,
    HorizontalOneSided = 1,
    HorizontalTwoSided = 2,
    VerticalOneSided = 3,
    VerticalTwoSided = 4,
    HorizontalStackOneSided = 5,
    HorizontalStackTwoSided = 6,
    VerticalStackOneSided = 7,
    VerticalStackTwoSided = 8,
};

// Two-sided layouts print a front and a back on every sheet, so their side count is even.
[[nodiscard]] bool isTwoSided(SignatureLayout layout);

// The number of sheet sides for n pages at positions per side (at least 1): n for Repeat (one
// page per side), otherwise the fewest sides that hold n positions, raised to even for the
// two-sided layouts. 64 bits wide, so that raising the largest 32-bit count cannot overflow.
[[nodiscard]] std::int64_t sideCount(SignatureLayout layout, std::int32_t pageCount,
                                     std::int32_t positionsPerSide);

} // namespace imposition
