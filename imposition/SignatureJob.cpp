/*
 * Turns run settings into a job or a refusal: validated columns and rows give positions per side,
 * sideCount gives the sides, and the table size is bounded before the job is built.
 */
#include "imposition/SignatureJob.h"

#include "imposition/GridSize.h"
#include "imposition/LayoutTable.h"
#include "platform/MessageBox.h"

namespace imposition {

SignatureJobCheck checkSignatureJob(const SignatureJobFields &fields)
{
    const auto columns = validGridSize(fields.size.columns);
    const auto rows = validGridSize(fields.size.rows);
    if (!columns || !rows)
        return {std::nullopt, kGridSizeMessage};
    const std::int32_t perSide = *columns * *rows;
    const std::int64_t sides = sideCount(fields.layout, fields.pageCount, perSide);
    // The product is formed in 64 bits; a 3 by 4 grid with 25 pages in a one-sided layout gives 3
    // sides and 36 entries.
    if (sides * perSide > kMaxLayoutTableEntries)
        return {std::nullopt, kTableTooLargeMessage};
    return {SignatureJob{signatureGeometry(fields.size), fields.layout, perSide,
                         static_cast<std::int32_t>(sides)},
            {}};
}

std::optional<SignatureJob> acceptSignatureJob(const SignatureJobFields &fields)
{
    SignatureJobCheck check = checkSignatureJob(fields);
    if (!check.job)
        platform::showMessage(check.refusal);
    return std::move(check.job);
}

} // namespace imposition
