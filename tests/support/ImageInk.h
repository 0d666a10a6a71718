#pragma once

#include <QImage>

// The rightmost column of dark pixels in the image, or -1 when it has none: where a drawn
// text ends.
[[nodiscard]] inline int rightmostInk(const QImage &image)
{
    int end = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = end + 1; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                end = x;
        }
    }
    return end;
}
