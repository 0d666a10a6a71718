#pragma once

#include "imposition/LayoutTable.h"

#include <cstdint>
#include <functional>

// The fill of each layout, for a checked job (SignatureJob): table starts empty, with room
// for sides * columns * rows entries, and every fill appends each of them once, in index
// order. Every turn of every loop of a fill ends with one call of yield.
namespace imposition::fills {

using Yield = std::function<void()>;

struct Grid {
    std::int32_t sides;
    std::int32_t columns;
    std::int32_t rows;
    std::int32_t pageCount;

    [[nodiscard]] std::int32_t perSide() const { return columns * rows; }
    // A page number above the page count leaves its position empty.
    [[nodiscard]] std::int32_t stored(std::int32_t page) const
    {
        return page <= pageCount ? page : 0;
    }
};

void fillRepeat(const Grid &grid, LayoutTable &table, const Yield &yield);
void fillHorizontalOneSided(const Grid &grid, LayoutTable &table, const Yield &yield);
void fillVerticalOneSided(const Grid &grid, LayoutTable &table, const Yield &yield);
void fillHorizontalTwoSided(const Grid &grid, LayoutTable &table, const Yield &yield);
void fillVerticalTwoSided(const Grid &grid, LayoutTable &table, const Yield &yield);

void fillHorizontalStackOneSided(const Grid &grid, LayoutTable &table, const Yield &yield);
void fillVerticalStackOneSided(const Grid &grid, LayoutTable &table, const Yield &yield);
void fillHorizontalStackTwoSided(const Grid &grid, LayoutTable &table, const Yield &yield);
void fillVerticalStackTwoSided(const Grid &grid, LayoutTable &table, const Yield &yield);

} // namespace imposition::fills
