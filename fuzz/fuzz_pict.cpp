// QuickDraw PICT pictures, as .pct files and as picture resources.

#include "fuzz/FuzzTarget.h"
#include "platform/PictBits.h"
#include "platform/PictDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input = fuzz::bytes(data, size);
    // Only an input that decodes is checked further; a null image is a refusal.
    const QImage image = platform::decodePict(input);
    if (image.isNull())
        return 0;
    fuzz::expect(platform::isPict(input), "only a PICT picture decodes");
    // The pixel count is multiplied in 64 bits, so two large sides cannot overflow before the
    // comparison.
    fuzz::expect(image.width() <= platform::pict::kMaxSide &&
                     image.height() <= platform::pict::kMaxSide &&
                     std::int64_t(image.width()) * image.height() <= platform::pict::kMaxPixels,
                 "a decoded picture stays within the size limits");
    return 0;
}
