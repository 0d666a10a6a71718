#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Where the preview panel shows a page or picture: scaled to fit its box, in the main
// window's coordinates.
namespace previewfit {

inline constexpr int BoxLeft = 410;
inline constexpr int BoxTop = 20;
inline constexpr int BoxWidth = 210;
inline constexpr int BoxHeight = 297;
// The movie player keeps this strip below the picture, where a controller would sit.
inline constexpr int MovieStripHeight = 15;

struct Fit {
    // Every quotient is worked in double precision and kept in single precision, so that the
    // places agree pixel for pixel with the single-precision arithmetic the layout expects.
    float scale = 0;
    float width = 0;
    float height = 0;
    int left = 0;
    int top = 0;
};

// A width × height fitted into the box, enlarged or reduced; none when either side is not
// above 0 (there is nothing to scale).
[[nodiscard]] std::optional<Fit> fitIntoBox(std::int32_t width, std::int32_t height);

// "Width 209.9mm Height 297.04mm" for a size in points (or pixels, counted as points).
[[nodiscard]] QString sizeText(std::int32_t width, std::int32_t height);

} // namespace previewfit
