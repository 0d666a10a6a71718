#pragma once

#include "platform/PictStream.h"

#include <QImage>

#include <cstdint>
#include <optional>

namespace platform::pict {

// The largest picture or pixel map the decoder accepts, per side and in pixels.
inline constexpr int kMaxSide = 8192;
inline constexpr std::int64_t kMaxPixels = std::int64_t(4096) * 4096;

// The pixels of one raster opcode and where the picture draws them.
struct BitsRecord {
    QImage pixels; // covers bounds, one pixel per unit, Format_RGB32
    Rect bounds;
    Rect srcRect;
    Rect dstRect;
};

// Reads the record that follows a raster opcode: BitsRect 0x90, BitsRgn 0x91, PackBitsRect
// 0x98, PackBitsRgn 0x99, DirectBitsRect 0x9A or DirectBitsRgn 0x9B (the mask region is read
// past). workBudget is the number of pixels the caller still allows to be decoded; the
// pixel map's area is taken from it. Nothing when the record is damaged or over a limit.
[[nodiscard]] std::optional<BitsRecord> readBits(PictStream &stream, int opcode,
                                                 std::int64_t &workBudget);

// Reads past the pattern record of BkPixPat 0x12, PnPixPat 0x13 and FillPixPat 0x14.
[[nodiscard]] bool skipPixPat(PictStream &stream);

} // namespace platform::pict
