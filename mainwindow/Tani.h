#pragma once

#include <QString>

// Units shown to the operator: page sizes arrive in points and are shown in millimetres.
namespace tani {

// The text read as a number of points, in millimetres written with at most two decimals
// ("595" gives "209.9", "842" gives "297.04"). Trailing zeros and a bare decimal point are
// dropped; a value halfway between two hundredths rounds away from zero, judged on its
// shortest decimal form. A text that is not a number reads as 0 points.
[[nodiscard]] QString pixl(const QString &points);

} // namespace tani
