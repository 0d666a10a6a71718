#pragma once

#include <QList>

#include <cstdint>
#include <functional>

namespace placement {

// The booklet kinds of the booklet pop-up's index.
enum BookletKind : std::int32_t {
    NoBooklet = 0,
    SaddleStitch = 1,
    PerfectBinding = 2,
};

// Sheets of four pages in a booklet of rowCount pages: rowCount / 4.0 truncated.
[[nodiscard]] std::int32_t bookletSheetCount(std::int32_t rowCount);

// Which list row goes on each page of the booklet document: entry k is the list row (from 1)
// placed on document page k + 1. Saddle stitch (index 1) nests the sheets, the first sheet
// carrying the first two and the last two pages; any other index gives perfect binding, sheets
// of four consecutive pages one after another. Both bindings share the order.
//
// The start of a job admits only a positive multiple of 4. For any other count the pages past
// the last whole sheet get 0, a row that does not exist; a negative count gives no entries.
// afterEachSheet, when given, runs once after every sheet (to keep the windows painted).
[[nodiscard]] QList<std::int32_t> bookletOrder(std::int32_t bookletIndex, std::int32_t rowCount,
                                               const std::function<void()> &afterEachSheet = {});

} // namespace placement
