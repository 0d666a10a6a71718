#pragma once

#include "placement/PlacementPass.h"
#include "placement/PlacementRunValues.h"
#include "placement/ScriptFamily.h"
#include "platform/ScriptParameter.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace placement {

using PlacementScript = QString (*)(const platform::ScriptParameterList &);

// One placement script call: the script and its parameters in order.
struct PlacementCall {
    PlacementScript script = nullptr;
    platform::ScriptParameterList parameters;
};

// The page of one row as the placement scripts take it.
struct PlacedPage {
    std::int32_t position = 0; // the document page, the one integer parameter
    QString filePath;
    QString pageInFile;
    QString crop;
};

// The call that places one page in the given placement mode (centre, fit, proportional fit,
// free):
//   single-page pass  SetPDFCenterS, SetPDFFitS, SetPDFPfitS, SetPDFS
//   other passes      SetPDFCenter, SetPDFFit, SetPDFPfit, SetPDF, with the gutter shift last
// and their twins ending in "CS5" for the CS5 family. Centre adds the scales, free the scales
// and the offsets. No call for a mode outside the four.
[[nodiscard]] std::optional<PlacementCall>
placementCall(ScriptFamily family, PlacementPass pass, std::int32_t placementMode,
              const PlacedPage &page, const PlacementRunValues &values, const QString &gutterShift);

} // namespace placement
