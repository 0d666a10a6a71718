#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// The program's one set of conversions between texts and numbers. Job settings live as the
// texts of text fields and are read as numbers wherever they are needed.
namespace textnumber {

// Leading blanks are skipped and the longest decimal prefix is read ("12mm" is 12,
// " -3.5e1x" is -35); a text with no such prefix reads as 0.
[[nodiscard]] double toDouble(QStringView text);

// The shortest decimal text that reads back as the same value, without an exponent for
// ordinary magnitudes. Infinity and NaN are written "inf", "-inf" and "nan".
[[nodiscard]] QString fromDouble(double value);
[[nodiscard]] QString fromFloat(float value);

// Truncation toward zero, clamped to the 32-bit range; NaN gives 0.
[[nodiscard]] std::int32_t toInt32(double value);

} // namespace textnumber
