/*
 * Works out how many four-page sheets a row count fills and which list row, from 1, lands on each
 * document page, sheet by sheet.
 */
#include "placement/BookletOrder.h"

#include "platform/TextNumber.h"

#include <algorithm>

namespace placement {

std::int32_t bookletSheetCount(std::int32_t rowCount)
{
    return textnumber::toInt32(static_cast<double>(rowCount) / 4.0);
}

QList<std::int32_t> bookletOrder(std::int32_t bookletIndex, std::int32_t rowCount,
                                 const std::function<void()> &afterEachSheet)
{
    // The clamp keeps the list size non-negative; entries start at 0, so pages past the last whole
    // sheet stay 0.
    const std::int32_t n = std::max<std::int32_t>(rowCount, 0);
    QList<std::int32_t> order(n, 0);
    const std::int32_t sheets = bookletSheetCount(n);
    for (std::int32_t j = 0; j < sheets; ++j) {
        const qsizetype first = 4 * qsizetype(j);
        if (bookletIndex == SaddleStitch) {
            // Example with n = 8: sheet 0 gives 8, 1, 2, 7 and sheet 1 gives 6, 3, 4, 5.
            order[first] = n - 2 * j;
            order[first + 1] = 2 * j + 1;
            order[first + 2] = 2 * j + 2;
            order[first + 3] = n - 1 - 2 * j;
        } else {
            // Sheet j holds its own four pages, last one first: for j = 0 that is 4, 1, 2, 3.
            order[first] = 4 * j + 4;
            order[first + 1] = 4 * j + 1;
            order[first + 2] = 4 * j + 2;
            order[first + 3] = 4 * j + 3;
        }
        if (afterEachSheet)
            afterEachSheet();
    }
    return order;
}

} // namespace placement
