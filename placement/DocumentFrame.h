#pragma once

#include "placement/FrameBox.h"

#include <QString>

namespace placement {

// The frame values that the document scripts receive after the page count, width and height.
// Width, height and bleed are the texts of the size and bleed fields ("0" for a bleed that is
// switched off); each is read as a number W, H, B in double precision (a text that is not a
// number reads as 0), and every value is worked out anew and written as text:
// top and left 0 - B, bottom H + B, right W + B for a single page and 2 x W + B for a spread.
[[nodiscard]] FrameBox singlePageFrame(const QString &width, const QString &height,
                                       const QString &bleed);
[[nodiscard]] FrameBox spreadFrame(const QString &width, const QString &height,
                                   const QString &bleed);

} // namespace placement
