/*
 * Computes the progress bar percentage and the "done/total" label that the placement engine shows
 * after each row.
 */
#include "placement/Progress.h"

#include "platform/TextNumber.h"

namespace placement {

std::int32_t progressValue(std::int32_t done, std::int32_t total)
{
    if (total < 1)
        return 0;
    return textnumber::toInt32(100.0 / total * done);
}

QString progressText(std::int32_t done, std::int32_t total)
{
    return QString::number(done) + u'/' + QString::number(total);
}

} // namespace placement
