#pragma once

#include <QString>

namespace placement {

// A rectangle as the document and frame scripts take it: four lengths in millimetres as text.
struct FrameBox {
    QString top;
    QString left;
    QString bottom;
    QString right;

    friend bool operator==(const FrameBox &, const FrameBox &) = default;
};

} // namespace placement
