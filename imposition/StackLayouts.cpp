// The four cut-and-stack layouts: every grid position owns a run of consecutive pages, one
// per side (one-sided) or one per front and back (two-sided), so that the sheets, cut along
// the grid and laid in sheet order, give each position's pages in order; the runs follow one
// another row by row (horizontal) or column by column (vertical).
#include "imposition/LayoutFills.h"

#include <vector>

namespace imposition::fills {

namespace {

// A working table indexed by column, row and side (or sheet).
class StackTable {
public:
    StackTable(std::int32_t columns, std::int32_t rows, std::int32_t depth)
        : rows_(rows), depth_(depth),
          values_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) *
                  static_cast<std::size_t>(depth))
    {
    }

    [[nodiscard]] std::int32_t &at(std::int32_t c, std::int32_t r, std::int32_t s)
    {
        return values_[(static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_) +
                        static_cast<std::size_t>(r)) *
                           static_cast<std::size_t>(depth_) +
                       static_cast<std::size_t>(s)];
    }

private:
    std::int32_t rows_;
    std::int32_t depth_;
    std::vector<std::int32_t> values_;
};

// Writes side after side in reading order from a filled stack table.
void writeOneSided(const Grid &grid, StackTable &stacks, LayoutTable &table, const Yield &yield)
{
    for (std::int32_t s = 0; s < grid.sides; ++s) {
        for (std::int32_t r = 0; r < grid.rows; ++r) {
            for (std::int32_t c = 0; c < grid.columns; ++c) {
                table.push_back(stacks.at(c, r, s));
                yield();
            }
            yield();
        }
        yield();
    }
}

// Writes one side of sheet t in reading order from a filled front or back stack table.
void writeSheetSide(const Grid &grid, StackTable &stacks, std::int32_t t, LayoutTable &table,
                    const Yield &yield)
{
    for (std::int32_t r = 0; r < grid.rows; ++r) {
        for (std::int32_t c = 0; c < grid.columns; ++c) {
            table.push_back(stacks.at(c, r, t));
            yield();
        }
        yield();
    }
}

} // namespace

void fillHorizontalStackOneSided(const Grid &grid, LayoutTable &table, const Yield &yield)
{
    StackTable stacks(grid.columns, grid.rows, grid.sides);
    std::int32_t page = 1;
    for (std::int32_t r = 0; r < grid.rows; ++r) {
        for (std::int32_t c = 0; c < grid.columns; ++c) {
            for (std::int32_t s = 0; s < grid.sides; ++s) {
                stacks.at(c, r, s) = grid.stored(page++);
                yield();
            }
            yield();
        }
        yield();
    }
    writeOneSided(grid, stacks, table, yield);
}

void fillVerticalStackOneSided(const Grid &grid, LayoutTable &table, const Yield &yield)
{
    StackTable stacks(grid.columns, grid.rows, grid.sides);
    std::int32_t page = 1;
    for (std::int32_t c = 0; c < grid.columns; ++c) {
        for (std::int32_t r = 0; r < grid.rows; ++r) {
            for (std::int32_t s = 0; s < grid.sides; ++s) {
                stacks.at(c, r, s) = grid.stored(page++);
                yield();
            }
            yield();
        }
        yield();
    }
    writeOneSided(grid, stacks, table, yield);
}

void fillHorizontalStackTwoSided(const Grid &grid, LayoutTable &table, const Yield &yield)
{
    const std::int32_t per = grid.perSide();
    const auto positions = static_cast<std::size_t>(per);

    // Sheet 0, indexed by grid position in reading order: the first page of each stack on
    // the front, its second page behind it on the back (mirrored left-right).
    std::vector<std::int32_t> front(positions);
    std::size_t i = 0;
    for (std::int32_t r = 0; r < grid.rows; ++r) {
        for (std::int32_t c = 0; c < grid.columns; ++c) {
            front[i] = static_cast<std::int32_t>(i) * grid.sides + 1;
            ++i;
            yield();
        }
        yield();
    }
    std::vector<std::int32_t> back(positions);
    std::size_t j = 0;
    for (std::int32_t r = 0; r < grid.rows; ++r) {
        for (std::int32_t c = grid.columns - 1; c >= 0; --c) {
            back[j++] = (r * grid.columns + c) * grid.sides + 2;
            yield();
        }
        yield();
    }

    for (std::int32_t s = 0; s <= grid.sides - 1; s += 2) {
        for (std::size_t k = 0; k < positions; ++k) {
            table.push_back(grid.stored(front[k] + s));
            yield();
        }
        for (std::size_t k = 0; k < positions; ++k) {
            table.push_back(grid.stored(back[k] + s));
            yield();
        }
        yield();
    }
}

void fillVerticalStackTwoSided(const Grid &grid, LayoutTable &table, const Yield &yield)
{
    const std::int32_t sheets = grid.sides / 2;
    StackTable front(grid.columns, grid.rows, sheets);
    StackTable back(grid.columns, grid.rows, sheets);

    std::int32_t m = 0;
    for (std::int32_t c = 0; c < grid.columns; ++c) {
        for (std::int32_t r = 0; r < grid.rows; ++r) {
            for (std::int32_t t = 0; t < sheets; ++t) {
                front.at(c, r, t) = grid.stored(2 * m++ + 1);
                yield();
            }
            yield();
        }
        yield();
    }
    m = 0;
    for (std::int32_t c = grid.columns - 1; c >= 0; --c) {
        for (std::int32_t r = 0; r < grid.rows; ++r) {
            for (std::int32_t t = 0; t < sheets; ++t) {
                back.at(c, r, t) = grid.stored(2 * m++ + 2);
                yield();
            }
            yield();
        }
        yield();
    }

    for (std::int32_t t = 0; t < sheets; ++t) {
        writeSheetSide(grid, front, t, table, yield);
        writeSheetSide(grid, back, t, table, yield);
        yield();
    }
}

} // namespace imposition::fills
