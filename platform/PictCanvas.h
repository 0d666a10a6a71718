#pragma once

#include "platform/PictBits.h"
#include "platform/PictStream.h"

#include <QImage>

#include <cstdint>

namespace platform::pict {

// The image a picture is drawn into, made when the first pixels arrive, white elsewhere.
// Opcode coordinates lie in the picture's space (its frame, or the native-resolution rectangle
// of an extended version 2 header), which is mapped onto the whole image.
class Canvas {
public:
    Canvas(const Rect &frame, std::int64_t budget);

    void setSpace(const Rect &space) { m_space = space; }
    // Pixels that decoding and drawing may still touch; both take from it.
    [[nodiscard]] std::int64_t &budget() { return m_budget; }
    [[nodiscard]] QImage result() const { return m_image; }

    // Copies the record's source rectangle onto its destination, scaled; false when the
    // image cannot be made or the budget runs out.
    [[nodiscard]] bool draw(const BitsRecord &bits);

private:
    [[nodiscard]] std::int64_t mapX(int x) const;
    [[nodiscard]] std::int64_t mapY(int y) const;

    Rect m_frame;
    Rect m_space;
    std::int64_t m_budget;
    QImage m_image;
};

} // namespace platform::pict
