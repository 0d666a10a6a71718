#pragma once

#include "placement/PlacementSource.h"

namespace windows {

class Window1;

// The main window as the page placement engine sees it: the job settings read from its
// controls and properties, the page list, and its progress report.
class Window1PlacementSource final : public placement::PlacementSource {
public:
    explicit Window1PlacementSource(Window1 &window) : m_window(window) {}

    [[nodiscard]] placement::PlacementRunValues runValues() const override;
    [[nodiscard]] QString cell(std::int32_t listIndex, int column) const override;
    [[nodiscard]] std::int32_t listCount() const override;
    [[nodiscard]] std::int32_t placementMode() const override;
    [[nodiscard]] QString pdfCrop() const override;
    [[nodiscard]] std::int32_t bindingIndex() const override;
    [[nodiscard]] QString gutterText() const override;
    void progress(std::int32_t done, std::int32_t total) override;

private:
    Window1 &m_window;
};

} // namespace windows
