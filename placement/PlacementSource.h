#pragma once

#include "placement/PlacementRunValues.h"

#include <QString>

#include <cstdint>

namespace placement {

// Where the page placement engine finds its job: the values fixed at the start of a run, the
// page list, and the settings it reads again at every row, so that a change made between two
// rows applies from the next row on. It also reports the progress.
class PlacementSource {
public:
    virtual ~PlacementSource() = default;

    [[nodiscard]] virtual PlacementRunValues runValues() const = 0;

    // A cell of the page list by 0-based row and column; empty for a row that is no longer
    // there.
    [[nodiscard]] virtual QString cell(std::int32_t listIndex, int column) const = 0;
    [[nodiscard]] virtual std::int32_t listCount() const = 0;

    [[nodiscard]] virtual std::int32_t placementMode() const = 0;
    [[nodiscard]] virtual QString pdfCrop() const = 0;
    [[nodiscard]] virtual std::int32_t bindingIndex() const = 0;
    [[nodiscard]] virtual QString gutterText() const = 0;

    virtual void progress(std::int32_t done, std::int32_t total) = 0;
};

} // namespace placement
