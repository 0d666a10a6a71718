/*
 * Draws raster records into a frame-sized RGB32 image by nearest-neighbour scaling, made white on
 * the first record that is drawn. draw maps the destination rectangle from the picture's space
 * with mapX/mapY, clips it to the image, and takes the clipped area from the budget. It then
 * copies source pixels, offset by the record's bounds, into the image.
 */
#include "platform/PictCanvas.h"

#include <algorithm>

namespace platform::pict {

namespace {

// Rounds toward minus infinity, so that neighbouring bands meet exactly.
std::int64_t scaled(std::int64_t value, std::int64_t to, std::int64_t from)
{
    const std::int64_t product = value * to;
    // Negative products use ceiling division on the magnitude, giving floor: value -1, to 3, from
    // 2 gives product -3 and result -2, that is floor(-1.5).
    return product >= 0 ? product / from : -((-product + from - 1) / from);
}

} // namespace

Canvas::Canvas(const Rect &frame, std::int64_t budget)
    : m_frame(frame), m_space(frame), m_budget(budget)
{
}

std::int64_t Canvas::mapX(int x) const
{
    return scaled(x - m_space.left, m_frame.width(), m_space.width());
}

std::int64_t Canvas::mapY(int y) const
{
    return scaled(y - m_space.top, m_frame.height(), m_space.height());
}

bool Canvas::draw(const BitsRecord &bits)
{
    const Rect &src = bits.srcRect;
    if (src.isEmpty() || bits.dstRect.isEmpty())
        return true;
    // A null result therefore means no record reached this point.
    if (m_image.isNull()) {
        m_image = QImage(m_frame.width(), m_frame.height(), QImage::Format_RGB32);
        if (m_image.isNull())
            return false;
        m_image.fill(Qt::white);
    }
    const std::int64_t x0 = mapX(bits.dstRect.left), x1 = mapX(bits.dstRect.right);
    const std::int64_t y0 = mapY(bits.dstRect.top), y1 = mapY(bits.dstRect.bottom);
    const std::int64_t left = std::max<std::int64_t>(x0, 0);
    const std::int64_t right = std::min<std::int64_t>(x1, m_image.width());
    const std::int64_t top = std::max<std::int64_t>(y0, 0);
    const std::int64_t bottom = std::min<std::int64_t>(y1, m_image.height());
    if (right <= left || bottom <= top)
        return true;
    // Only the clipped area is charged, so a record lying wholly outside the image costs nothing.
    m_budget -= (right - left) * (bottom - top);
    if (m_budget < 0)
        return false;
    // With a source 2 rows high and a destination 4 rows high, y - y0 of 0, 1, 2, 3 gives (1, 3,
    // 5, 7) * 2 / 8, that is rows 0, 0, 1, 1.
    for (std::int64_t y = top; y < bottom; ++y) {
        // Nearest neighbour, sampling the source at the centre of each destination pixel.
        const std::int64_t sy =
            src.top + ((2 * (y - y0) + 1) * src.height()) / (2 * (y1 - y0)) - bits.bounds.top;
        // Rows outside the pixel map keep whatever is already drawn there.
        if (sy < 0 || sy >= bits.pixels.height())
            continue;
        const auto *in = reinterpret_cast<const QRgb *>(bits.pixels.constScanLine(int(sy)));
        auto *out = reinterpret_cast<QRgb *>(m_image.scanLine(int(y)));
        for (std::int64_t x = left; x < right; ++x) {
            const std::int64_t sx =
                src.left + ((2 * (x - x0) + 1) * src.width()) / (2 * (x1 - x0)) - bits.bounds.left;
            if (sx >= 0 && sx < bits.pixels.width())
                out[x] = in[sx];
        }
    }
    return true;
}

} // namespace platform::pict
