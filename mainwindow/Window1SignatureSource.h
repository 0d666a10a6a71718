#pragma once

#include "imposition/SignatureSource.h"

namespace windows {

class Window1;

// The main window as the signature run sees it: the job settings read from its controls and
// properties, and the page list.
class Window1SignatureSource final : public imposition::SignatureSource {
public:
    explicit Window1SignatureSource(const Window1 &window) : m_window(window) {}

    [[nodiscard]] imposition::SignatureJobFields jobFields() const override;
    [[nodiscard]] QString inDesignVersion() const override;
    [[nodiscard]] QString cell(std::int32_t listIndex, int column) const override;
    [[nodiscard]] std::int32_t listCount() const override;
    [[nodiscard]] imposition::PositionSettings positionSettings() const override;

private:
    const Window1 &m_window;
};

} // namespace windows
