/*
 * Turns the typed size fields of a signature job into the sheet geometry, then lists that geometry
 * as the texts of the script that makes the sheet document. Numbers are read with textnumber like
 * every other field, and the floats are printed back with fromFloat.
 */
#include "imposition/SignatureGeometry.h"

#include "platform/TextNumber.h"

namespace imposition {

SignatureGeometry signatureGeometry(const SignatureSizeFields &fields)
{
    using textnumber::toDouble;
    SignatureGeometry g;
    g.bleed = fields.bleedEnabled ? static_cast<float>(toDouble(fields.bleed)) : 0.0f;
    // The float as stored, widened again, so the later values build on the same bleed the document
    // gets.
    const double bleed = g.bleed;
    // Example: width 210 and bleed 3 give a cell of 216; with 2 columns the sheet is 216 × 2 − 6 =
    // 426 and the origin is −3. Cells laid from −3 then reach 429, which is the sheet plus 3 of
    // bleed on each side.
    g.cellWidth = static_cast<float>(toDouble(fields.width) + 2 * bleed);
    g.cellHeight = static_cast<float>(toDouble(fields.height) + 2 * bleed);
    // The number is read as a double first, so a typed "2.9" gives 2 columns.
    g.columns = textnumber::toInt32(toDouble(fields.columns));
    g.rows = textnumber::toInt32(toDouble(fields.rows));
    g.sheetWidth = static_cast<float>(double(g.cellWidth) * g.columns - 2 * bleed);
    g.sheetHeight = static_cast<float>(double(g.cellHeight) * g.rows - 2 * bleed);
    g.originX = static_cast<float>(0 - bleed);
    g.originY = g.originX;
    return g;
}

QStringList makedocuTyouParameters(std::int32_t sides, const SignatureGeometry &geometry)
{
    using textnumber::fromFloat;
    return {QString::number(sides),
            fromFloat(geometry.sheetWidth),
            fromFloat(geometry.sheetHeight),
            fromFloat(geometry.originX),
            fromFloat(geometry.originY),
            fromFloat(geometry.cellHeight),
            fromFloat(geometry.cellWidth),
            fromFloat(geometry.bleed),
            QString::number(geometry.columns),
            QString::number(geometry.rows)};
}

} // namespace imposition
