#include "placement/PlacementScripts.h"

#include "indesign/CompiledScripts.h"
#include "placement/PlacementMode.h"

#include <array>

namespace placement {

namespace {

struct NamedScript {
    PlacementScript script;
    const char *name;
};

// Indexed by family, then by placement mode.
using ScriptTable = std::array<std::array<NamedScript, 4>, 2>;

constexpr ScriptTable singlePageScripts{{
    {{{&indesign::SetPDFCenterS, "SetPDFCenterS"},
      {&indesign::SetPDFFitS, "SetPDFFitS"},
      {&indesign::SetPDFPfitS, "SetPDFPfitS"},
      {&indesign::SetPDFS, "SetPDFS"}}},
    {{{&indesign::SetPDFCenterSCS5, "SetPDFCenterSCS5"},
      {&indesign::SetPDFFitSCS5, "SetPDFFitSCS5"},
      {&indesign::SetPDFPfitSCS5, "SetPDFPfitSCS5"},
      {&indesign::SetPDFSCS5, "SetPDFSCS5"}}},
}};

constexpr ScriptTable facingPageScripts{{
    {{{&indesign::SetPDFCenter, "SetPDFCenter"},
      {&indesign::SetPDFFit, "SetPDFFit"},
      {&indesign::SetPDFPfit, "SetPDFPfit"},
      {&indesign::SetPDF, "SetPDF"}}},
    {{{&indesign::SetPDFCenterCS5, "SetPDFCenterCS5"},
      {&indesign::SetPDFFitCS5, "SetPDFFitCS5"},
      {&indesign::SetPDFPfitCS5, "SetPDFPfitCS5"},
      {&indesign::SetPDFCS5, "SetPDFCS5"}}},
}};

} // namespace

std::optional<PlacementCall> placementCall(ScriptFamily family, PlacementPass pass,
                                           std::int32_t placementMode, const PlacedPage &page,
                                           const PlacementRunValues &values,
                                           const QString &gutterShift)
{
    if (placementMode < PlaceCenter || placementMode > PlaceFree)
        return std::nullopt;
    const ScriptTable &table =
        pass == PlacementPass::SinglePage ? singlePageScripts : facingPageScripts;
    const NamedScript &chosen =
        table[family == ScriptFamily::CS5Scripts ? 1 : 0][std::size_t(placementMode)];

    PlacementCall call{
        chosen.script,
        QString::fromLatin1(chosen.name),
        {page.position, page.filePath, page.pageInFile, page.crop, values.transparentFlag}};
    if (placementMode == PlaceCenter || placementMode == PlaceFree)
        call.parameters << values.scaleX << values.scaleY;
    if (placementMode == PlaceFree)
        call.parameters << values.offsetX << values.offsetY;
    if (pass != PlacementPass::SinglePage)
        call.parameters << gutterShift;
    return call;
}

} // namespace placement
