#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace imposition {

struct SignatureJob;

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

// The whole table of the job, sides * positionsPerSide entries, each written once, for the
// pageCount rows the list holds now: a page above it leaves its position empty, and pages
// beyond the job's positions have none (Repeat shows page s + 1 on side s whatever the list
// holds). yield, when given, runs once at the end of every turn of every loop of the fill
// (to keep the windows painted).
[[nodiscard]] LayoutTable fillLayoutTable(const SignatureJob &job, std::int32_t pageCount,
                                          const std::function<void()> &yield = {});

} // namespace imposition
