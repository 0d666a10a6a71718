#pragma once

#include "placement/FrameBox.h"

#include <QString>

#include <cstdint>

namespace placement {

// The three frames of a facing-page document without booklet. W, H and B are the width,
// height and bleed texts read as numbers; the width text itself marks the spine:
//   left frame box   0 - B, 0 - B,       H + B, the width text as typed
//   right frame box  0 - B, width text,  H + B, 2 x W + B
//   lone frame box   0 - B, "0",         H + B, W + B
struct FacingFrameBoxes {
    FrameBox leftFrameBox;
    FrameBox rightFrameBox;
    FrameBox loneFrameBox;
};

[[nodiscard]] FacingFrameBoxes facingFrameBoxes(const QString &width, const QString &height,
                                                const QString &bleed);

enum class FrameBoxKind {
    Lone,
    Left,
    Right,
};

// Which frame document page `page` of pageCount pages gets, by the binding text: "0" is left
// binding, any other text right binding. Left binding: page 1 lone, later odd pages right, even
// pages left. Right binding: the last page lone when the count is even and left when it is odd;
// before it odd pages left and even pages right.
[[nodiscard]] FrameBoxKind frameBoxKind(std::int32_t page, std::int32_t pageCount,
                                        const QString &binding);

[[nodiscard]] FrameBox frameBoxForPage(const FacingFrameBoxes &boxes, std::int32_t page,
                                       std::int32_t pageCount, const QString &binding);

} // namespace placement
