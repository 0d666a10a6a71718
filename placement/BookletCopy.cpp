/*
 * Builds the booklet-ordered rows by reading each named row's four cells through the caller's
 * accessor, calling the step callback as it goes.
 */
#include "placement/BookletCopy.h"

#include <array>

namespace placement {

QList<PlacementRow> bookletCopy(const QList<std::int32_t> &order, std::int32_t listRowCount,
                                const PageListCell &cellOf,
                                const std::function<void()> &afterEachStep)
{
    QList<PlacementRow> copy;
    copy.reserve(order.size());
    for (const std::int32_t row : order) {
        PlacementRow &target = copy.emplace_back();
        // The pointers let one loop fill the fields in cell order 0..3, matching the accessor's
        // numbering.
        const std::array<QString *, 4> cells{&target.EntryNumber, &target.FileName,
                                             &target.FilePath, &target.PageInFile};
        // Order entries count from 1; a 0 past the last whole sheet fails here and leaves the
        // row's cells empty.
        const bool exists = row >= 1 && row <= listRowCount;
        for (int c = 0; c < int(cells.size()); ++c) {
            if (exists)
                *cells[c] = cellOf(row - 1, c);
            if (afterEachStep)
                afterEachStep();
        }
        if (afterEachStep)
            afterEachStep();
    }
    return copy;
}

} // namespace placement
