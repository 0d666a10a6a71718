/*
 * Turns the bleed field into a whole-millimetre integer and adds it to an offset text; bleed "3.7"
 * gives 3, and offset "5" then gives the text of 8.
 */
#include "placement/BleedAndOffset.h"

#include "platform/TextNumber.h"

namespace placement {

std::int32_t integerBleed(bool bleedEnabled, const QString &bleedText)
{
    return bleedEnabled ? textnumber::toInt32(textnumber::toDouble(bleedText)) : 0;
}

QString placementOffset(const QString &offsetText, std::int32_t bleed)
{
    return textnumber::fromDouble(textnumber::toDouble(offsetText) + bleed);
}

} // namespace placement
