#pragma once

#include <QString>

namespace sizefield {

// Evaluates a size expression typed into a size field, such as "210+3+3". The characters
// "+", "-", "*", "/" and "," separate the operands; the operators apply strictly from left to
// right, without precedence, and a comma drops the operand after it. Each operand is read as a
// number (an empty one or one that is not a number reads as 0). The running value is kept in
// single precision, each step being worked in double precision. A negative result becomes "0";
// a text without any separator comes back unchanged. A division by zero gives "inf" or "nan".
[[nodiscard]] QString fieldcalc(const QString &text);

} // namespace sizefield
