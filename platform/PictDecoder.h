#pragma once

#include <QByteArrayView>
#include <QImage>

namespace platform {

// True when the bytes begin as a QuickDraw PICT picture of version 1 or 2, either bare (as in
// a picture resource) or after the 512-byte header of a PICT file.
[[nodiscard]] bool isPict(QByteArrayView data);

// Draws a QuickDraw PICT picture (version 1 or 2, with or without the 512-byte file header)
// into an image the size of its frame, on white. Only the raster opcodes are drawn (BitsRect,
// BitsRgn, PackBitsRect, PackBitsRgn, DirectBitsRect, DirectBitsRgn; regions ignored), each
// scaled from its source to its destination rectangle; every other opcode is read past by its
// length. A null image when the data is damaged, over the size limits, or draws no pixels.
[[nodiscard]] QImage decodePict(QByteArrayView data);

} // namespace platform
