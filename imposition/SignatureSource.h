#pragma once

#include "imposition/SignatureJob.h"
#include "imposition/SignaturePlacementParameters.h"

#include <QString>

#include <cstdint>

namespace imposition {

// Where the signature run finds its job: the settings it reads once at its start, the page
// list, and the settings it reads again at every occupied grid position.
class SignatureSource {
public:
    virtual ~SignatureSource() = default;

    [[nodiscard]] virtual SignatureJobFields jobFields() const = 0;
    // The InDesign version as the version script answered it.
    [[nodiscard]] virtual QString inDesignVersion() const = 0;

    // A cell of the page list by 0-based row and column.
    [[nodiscard]] virtual QString cell(std::int32_t listIndex, int column) const = 0;
    [[nodiscard]] virtual std::int32_t listCount() const = 0;

    [[nodiscard]] virtual PositionSettings positionSettings() const = 0;
};

} // namespace imposition
