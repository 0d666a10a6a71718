/*
 * Builds a signature job's layout table by picking the fill for the job's layout and handing it a
 * grid made from the job's columns, rows and sides and the current page count. The fills call
 * yield on every loop turn without checking it, so a missing one is replaced by a no-op. The table
 * only reserves room; the chosen fill appends the entries.
 */
#include "imposition/LayoutTable.h"

#include "imposition/LayoutFills.h"
#include "imposition/SignatureJob.h"

namespace imposition {

LayoutTable fillLayoutTable(const SignatureJob &job, std::int32_t pageCount,
                            const std::function<void()> &yield)
{
    // Static, so turn can refer to it for the whole call without a new std::function being built
    // each time.
    static const fills::Yield stayHere = [] {};
    const fills::Yield &turn = yield ? yield : stayHere;
    const fills::Grid grid{job.sides, job.geometry.columns, job.geometry.rows, pageCount};
    // Room only: the fill's loops touch the fresh memory bit by bit, between yields, where
    // sizing the table first would touch all of it at once.
    LayoutTable table;
    // For example, 2 sides of a 4 × 2 grid reserve 16 entries.
    table.reserve(static_cast<std::size_t>(job.sides) *
                  static_cast<std::size_t>(job.positionsPerSide));
    // A layout outside these nine cases returns the empty table.
    switch (job.layout) {
    case SignatureLayout::Repeat:
        fills::fillRepeat(grid, table, turn);
        break;
    case SignatureLayout::HorizontalOneSided:
        fills::fillHorizontalOneSided(grid, table, turn);
        break;
    case SignatureLayout::HorizontalTwoSided:
        fills::fillHorizontalTwoSided(grid, table, turn);
        break;
    case SignatureLayout::VerticalOneSided:
        fills::fillVerticalOneSided(grid, table, turn);
        break;
    case SignatureLayout::VerticalTwoSided:
        fills::fillVerticalTwoSided(grid, table, turn);
        break;
    case SignatureLayout::HorizontalStackOneSided:
        fills::fillHorizontalStackOneSided(grid, table, turn);
        break;
    case SignatureLayout::HorizontalStackTwoSided:
        fills::fillHorizontalStackTwoSided(grid, table, turn);
        break;
    case SignatureLayout::VerticalStackOneSided:
        fills::fillVerticalStackOneSided(grid, table, turn);
        break;
    case SignatureLayout::VerticalStackTwoSided:
        fills::fillVerticalStackTwoSided(grid, table, turn);
        break;
    }
    return table;
}

} // namespace imposition
