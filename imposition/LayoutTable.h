#pragma once

#include "imposition/SignatureLayout.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace imposition {

// The layout table of a signature run: entry s * positionsPerSide + k holds the page number
// (1-based row of the page list) shown at grid position k, in reading order, of side s
// (counted from 0), or 0 where that position stays empty.
using LayoutTable = std::vector<std::int32_t>;

// Tables above this many entries (64 MiB) are refused. Only Repeat comes near it, with
// thousands of pages on a large grid; no sheet document of that size could be placed anyway.
inline constexpr std::int64_t kMaxLayoutTableEntries = std::int64_t(1) << 24;

// Shown when a signature job is refused because its table would exceed that limit.
inline const QString kTableTooLargeMessage =
    QStringLiteral("丁付の面数が多すぎます。ページ数か横・縦の数を減らして下さい。");

// sides * positionsPerSide, or none when either is below 1 or the product is above
// kMaxLayoutTableEntries.
[[nodiscard]] std::optional<std::int32_t> layoutTableEntries(std::int32_t sides,
                                                             std::int32_t positionsPerSide);

// Fills the whole table for pageCount pages, sides * positionsPerSide entries.
// Refuses (none) inputs under which some page would be lost, some entry left unwritten or some
// page number would name a row beyond the list: columns or rows below 1, positionsPerSide
// other than columns * rows, pageCount below 0, a table too large (layoutTableEntries), fewer
// positions than pages, a Repeat side count other than pageCount, an odd side count for a
// two-sided layout. The side count from sideCount() always passes.
[[nodiscard]] std::optional<LayoutTable> fillLayoutTable(SignatureLayout layout, std::int32_t sides,
                                                         std::int32_t positionsPerSide,
                                                         std::int32_t columns, std::int32_t rows,
                                                         std::int32_t pageCount);

// The number by which the placement script knows grid position k (reading order, from 0):
// positionsPerSide for the first position down to 1 for the last.
[[nodiscard]] constexpr std::int32_t positionNumber(std::int32_t positionsPerSide, std::int32_t k)
{
    return positionsPerSide - k;
}

} // namespace imposition
