/*
 * Picks the placement script for a row from two fixed tables and builds its parameter list in the
 * order the scripts take it. The pass chooses the table, the family its row and the mode the
 * column.
 */
#include "placement/PlacementScripts.h"

#include "indesign/CompiledScripts.h"
#include "placement/PlacementMode.h"

#include <array>

namespace placement {

namespace {

// Indexed by family, then by placement mode.
using ScriptTable = std::array<std::array<PlacementScript, 4>, 2>;

constexpr ScriptTable singlePageScripts{{
    {{&indesign::SetPDFCenterS, &indesign::SetPDFFitS, &indesign::SetPDFPfitS, &indesign::SetPDFS}},
    {{&indesign::SetPDFCenterSCS5, &indesign::SetPDFFitSCS5, &indesign::SetPDFPfitSCS5,
      &indesign::SetPDFSCS5}},
}};

constexpr ScriptTable facingPageScripts{{
    {{&indesign::SetPDFCenter, &indesign::SetPDFFit, &indesign::SetPDFPfit, &indesign::SetPDF}},
    {{&indesign::SetPDFCenterCS5, &indesign::SetPDFFitCS5, &indesign::SetPDFPfitCS5,
      &indesign::SetPDFCS5}},
}};

} // namespace

std::optional<PlacementCall> placementCall(ScriptFamily family, PlacementPass pass,
                                           std::int32_t placementMode, const PlacedPage &page,
                                           const PlacementRunValues &values,
                                           const QString &gutterShift)
{
    // Checking the range first keeps the mode a valid column index into the four-entry rows.
    if (placementMode < PlaceCenter || placementMode > PlaceFree)
        return std::nullopt;
    const ScriptTable &table =
        pass == PlacementPass::SinglePage ? singlePageScripts : facingPageScripts;
    // Any family other than CS5Scripts uses row 0.
    const PlacementScript script =
        table[family == ScriptFamily::CS5Scripts ? 1 : 0][std::size_t(placementMode)];

    // Every call starts with position, path, page, crop and transparency; the steps below only
    // append, so their order fixes each parameter's place.
    PlacementCall call{
        script, {page.position, page.filePath, page.pageInFile, page.crop, values.transparentFlag}};
    if (placementMode == PlaceCenter || placementMode == PlaceFree)
        call.parameters << values.scaleX << values.scaleY;
    if (placementMode == PlaceFree)
        call.parameters << values.offsetX << values.offsetY;
    // Free mode in a facing or booklet pass thus takes ten parameters: the five base ones, two
    // scales, two offsets and the shift, whatever text it holds.
    if (pass != PlacementPass::SinglePage)
        call.parameters << gutterShift;
    return call;
}

} // namespace placement
