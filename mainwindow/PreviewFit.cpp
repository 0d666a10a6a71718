/*
 * Scales a size to fit the preview box, centred, and writes a size as millimetre text through
 * tani::pixl.
 */
#include "mainwindow/PreviewFit.h"

#include "mainwindow/Tani.h"
#include "platform/TextNumber.h"

#include <algorithm>
#include <cmath>

namespace previewfit {

std::optional<Fit> fitIntoBox(std::int32_t width, std::int32_t height)
{
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const auto single = [](double value) { return static_cast<float>(value); };
    const float scaleWidth = single(double(BoxWidth) / width);
    const float scaleHeight = single(double(BoxHeight) / height);
    Fit fit;
    // The smaller ratio keeps both sides inside the box. For 420 × 297 the ratios are 0.5 and 1,
    // so the scale is 0.5 and the sides are 210 and 148 after the floor. That places the picture
    // at left 410 and top 20 + 149 / 2 = 94.
    fit.scale = single(std::min<double>(scaleWidth, scaleHeight));
    fit.width = single(std::floor(double(width) * fit.scale));
    fit.height = single(std::floor(double(height) * fit.scale));
    fit.left = BoxLeft + textnumber::toInt32(double(BoxWidth) - fit.width) / 2;
    fit.top = BoxTop + textnumber::toInt32(double(BoxHeight) - fit.height) / 2;
    return fit;
}

QString sizeText(std::int32_t width, std::int32_t height)
{
    return QStringLiteral("Width ") + tani::pixl(QString::number(width)) +
           QStringLiteral("mm Height ") + tani::pixl(QString::number(height)) +
           QStringLiteral("mm");
}

} // namespace previewfit
