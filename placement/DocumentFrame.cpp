/*
 * Works out the document frame from the size and bleed texts; single page and spread share one
 * helper and differ only in the width they pass.
 */
#include "placement/DocumentFrame.h"

#include "platform/TextNumber.h"

using textnumber::fromDouble;
using textnumber::toDouble;

namespace placement {

namespace {

FrameBox frameOfWidth(double frameWidth, const QString &height, const QString &bleed)
{
    const double h = toDouble(height);
    const double b = toDouble(bleed);
    // Order is top, left, bottom, right: width 210, height 297 and bleed 3 give -3, -3, 300, 213
    // as text, and 423 on the right for a spread.
    return {fromDouble(0 - b), fromDouble(0 - b), fromDouble(h + b), fromDouble(frameWidth + b)};
}

} // namespace

FrameBox singlePageFrame(const QString &width, const QString &height, const QString &bleed)
{
    return frameOfWidth(toDouble(width), height, bleed);
}

FrameBox spreadFrame(const QString &width, const QString &height, const QString &bleed)
{
    return frameOfWidth(2 * toDouble(width), height, bleed);
}

} // namespace placement
