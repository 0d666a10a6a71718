// Repeat and the four expansion layouts: pages run through each side in reading order
// (horizontal) or down the columns (vertical); the two-sided ones put the odd pages on the
// fronts and each even page behind the odd page before it.
#include "imposition/LayoutFills.h"

#include <vector>

namespace imposition::fills {

void fillRepeat(const Grid &grid, LayoutTable &table, const Yield &yield)
{
    for (std::int32_t s = 0; s < grid.sides; ++s) {
        for (std::int32_t k = 0; k < grid.perSide(); ++k) {
            table.push_back(s + 1);
            yield();
        }
        yield();
    }
}

void fillHorizontalOneSided(const Grid &grid, LayoutTable &table, const Yield &yield)
{
    const std::int32_t entries = grid.sides * grid.perSide();
    for (std::int32_t i = 0; i < entries; ++i) {
        table.push_back(grid.stored(i + 1));
        yield();
    }
}

void fillVerticalOneSided(const Grid &grid, LayoutTable &table, const Yield &yield)
{
    const std::int32_t per = grid.perSide();
    for (std::int32_t s = 0; s < grid.sides; ++s) {
        for (std::int32_t r = 0; r < grid.rows; ++r) {
            for (std::int32_t c = 0; c < grid.columns; ++c) {
                table.push_back(grid.stored(s * per + c * grid.rows + r + 1));
                yield();
            }
            yield();
        }
        yield();
    }
}

void fillHorizontalTwoSided(const Grid &grid, LayoutTable &table, const Yield &yield)
{
    const std::int32_t per = grid.perSide();
    const auto positions = static_cast<std::size_t>(per);

    // Sheet 0, indexed by grid position in reading order.
    std::vector<std::int32_t> front(positions);
    for (std::int32_t k = 0; k < per; ++k) {
        front[static_cast<std::size_t>(k)] = 2 * k + 1;
        yield();
    }
    // The back is the front mirrored left-right: walking each row from its last column
    // meets the positions behind the fronts 1, 3, 5, ... in turn.
    std::vector<std::int32_t> back(positions);
    std::int32_t m = 0;
    for (std::int32_t r = 0; r < grid.rows; ++r) {
        for (std::int32_t c = grid.columns - 1; c >= 0; --c) {
            back[static_cast<std::size_t>(r * grid.columns + c)] = 2 * m++ + 2;
            yield();
        }
        yield();
    }

    for (std::int32_t t = 0; t < grid.sides / 2; ++t) {
        const std::int32_t sheetOffset = 2 * per * t;
        for (std::size_t k = 0; k < positions; ++k) {
            table.push_back(grid.stored(front[k] + sheetOffset));
            yield();
        }
        for (std::size_t k = 0; k < positions; ++k) {
            table.push_back(grid.stored(back[k] + sheetOffset));
            yield();
        }
        yield();
    }
}

void fillVerticalTwoSided(const Grid &grid, LayoutTable &table, const Yield &yield)
{
    const std::int32_t per = grid.perSide();
    // Sheet 0, indexed by column, then row.
    const auto at = [&grid](std::int32_t c, std::int32_t r) {
        return static_cast<std::size_t>(c * grid.rows + r);
    };
    std::vector<std::int32_t> front(static_cast<std::size_t>(per));
    std::int32_t m = 0;
    for (std::int32_t c = 0; c < grid.columns; ++c) {
        for (std::int32_t r = 0; r < grid.rows; ++r) {
            front[at(c, r)] = 2 * m++ + 1;
            yield();
        }
        yield();
    }
    std::vector<std::int32_t> back(static_cast<std::size_t>(per));
    m = 0;
    for (std::int32_t c = grid.columns - 1; c >= 0; --c) {
        for (std::int32_t r = 0; r < grid.rows; ++r) {
            back[at(c, r)] = 2 * m++ + 2;
            yield();
        }
        yield();
    }

    const auto writeSide = [&](const std::vector<std::int32_t> &pattern, std::int32_t sheetOffset) {
        for (std::int32_t r = 0; r < grid.rows; ++r) {
            for (std::int32_t c = 0; c < grid.columns; ++c) {
                table.push_back(grid.stored(pattern[at(c, r)] + sheetOffset));
                yield();
            }
            yield();
        }
    };
    for (std::int32_t t = 0; t < grid.sides / 2; ++t) {
        const std::int32_t sheetOffset = 2 * per * t;
        writeSide(front, sheetOffset);
        writeSide(back, sheetOffset);
        yield();
    }
}

} // namespace imposition::fills
