/*
 * Converts a point count given as text into millimetre text. The number is first written in fixed
 * notation with the shortest digits that read back the same, and is then rounded on those decimal
 * digits.
 */
#include "mainwindow/Tani.h"

#include "platform/TextNumber.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tani {

namespace {

// Rounds a plain decimal text ("-209.90277") to two decimals, half away from zero, and drops
// trailing zeros.
std::string roundToHundredths(std::string digits)
{
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative)
        digits.erase(0, 1);
    std::string whole = digits;
    std::string fraction;
    if (const auto point = digits.find('.'); point != std::string::npos) {
        whole = digits.substr(0, point);
        fraction = digits.substr(point + 1);
    }
    // Only the third decimal decides: "209.90277" keeps "90" and becomes "209.9", while "0.995"
    // rounds up.
    const bool roundUp = fraction.size() > 2 && fraction[2] >= '5';
    fraction.resize(std::min<std::size_t>(fraction.size(), 2));
    std::string number = whole + fraction;
    if (roundUp) {
        std::size_t at = number.size();
        // The carry runs left through nines. "0.995" gives "099", then "100", which is whole "1"
        // with no fraction. "9.996" gives "999" and gains a leading 1 as "1000", which reads as
        // 10.
        while (at > 0 && number[at - 1] == '9')
            number[--at] = '0';
        if (at == 0)
            number.insert(number.begin(), '1');
        else
            ++number[at - 1];
    }
    whole = number.substr(0, number.size() - fraction.size());
    fraction = number.substr(number.size() - fraction.size());
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string text = whole.empty() ? std::string("0") : whole;
    if (!fraction.empty())
        text += '.' + fraction;
    // A value that rounds to zero, such as "-0.001", is written "0" without a sign.
    if (negative && text.find_first_not_of("0.") != std::string::npos)
        text.insert(text.begin(), '-');
    return text;
}

} // namespace

QString pixl(const QString &points)
{
    const double millimetres = textnumber::toDouble(points) / 72 * 25.4 * 10 / 10;
    if (!std::isfinite(millimetres))
        return textnumber::fromDouble(millimetres);
    // The largest double written without an exponent has 309 digits.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, millimetres, std::chars_format::fixed);
    return QString::fromStdString(roundToHundredths(std::string(buffer, result.ptr)));
}

} // namespace tani
