#include "platform/TextNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace textnumber {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Length of the longest prefix of text[from..] that is a run of digits.
qsizetype digitRun(QStringView text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - from;
}

// Roughly where the first significant digit of a decimal text stands: above 0 for a number of
// 1 or more, 0 or below for a smaller one. Only used to tell overflow from underflow.
long long decimalMagnitude(QStringView number)
{
    long long magnitude = 0;
    bool significant = false;
    bool afterPoint = false;
    qsizetype i = 0;
    // Only the part before an exponent is counted: each integer digit from the first nonzero one
    // on adds one, and each zero right after the point takes one away, so "123.4" gives 3 and
    // "0.001" gives -2.
    for (; i < number.size() && number[i] != u'e' && number[i] != u'E'; ++i) {
        const QChar c = number[i];
        if (c == u'.') {
            afterPoint = true;
        } else if (isDigit(c)) {
            significant = significant || c != u'0';
            if (!afterPoint && significant)
                ++magnitude;
            else if (afterPoint && !significant)
                --magnitude;
        }
    }
    // The exponent is added to that count: "1e400" gives 1 + 400 = 401, above 0, while "1e-400"
    // gives 1 - 400 = -399.
    if (i < number.size()) {
        const auto exponent = number.sliced(i + 1).toLongLong();
        magnitude += exponent;
    }
    return magnitude;
}

template <typename Number> QString shortestText(Number value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    char buffer[512];
    const Number magnitude = std::fabs(value);
    // Zero and magnitudes from 1e-6 up to below 1e16 are written in fixed notation, so 1e15 stays
    // all digits; outside that range, to_chars with no format picks the shorter of fixed and
    // scientific, as in "1e+20".
    const bool ordinary = magnitude == 0 || (magnitude >= Number(1e-6) && magnitude < Number(1e16));
    const auto result =
        ordinary ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                 : std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace

double toDouble(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && (text[start] == u' ' || text[start] == u'\t'))
        ++start;

    qsizetype end = start;
    if (end < text.size() && (text[end] == u'+' || text[end] == u'-'))
        ++end;
    const qsizetype integerDigits = digitRun(text, end);
    end += integerDigits;
    qsizetype fractionDigits = 0;
    if (end < text.size() && text[end] == u'.') {
        fractionDigits = digitRun(text, end + 1);
        // A point joins the prefix only next to at least one digit, so "5." keeps it, while "."
        // alone reads as 0 below.
        if (integerDigits > 0 || fractionDigits > 0)
            end += 1 + fractionDigits;
    }
    if (integerDigits == 0 && fractionDigits == 0)
        return 0;

    if (end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
        qsizetype exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == u'+' || text[exponent] == u'-'))
            ++exponent;
        const qsizetype exponentDigits = digitRun(text, exponent);
        // An e with no digits after it stays out of the prefix, so "2e" and "2e+" read as 2.
        if (exponentDigits > 0)
            end = exponent + exponentDigits;
    }

    const std::string prefix = text.sliced(start, end - start).toLatin1().toStdString();
    const char *first = prefix.data();
    if (*first == '+')
        ++first; // from_chars takes no plus sign
    double value = 0;
    const auto result = std::from_chars(first, prefix.data() + prefix.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone: take the nearest a double can hold.
        const bool negative = prefix.front() == '-';
        const double magnitude = decimalMagnitude(text.sliced(start, end - start)) > 0
                                     ? std::numeric_limits<double>::infinity()
                                     : 0.0;
        return negative ? -magnitude : magnitude;
    }
    return value;
}

QString fromDouble(double value)
{
    return shortestText(value);
}

QString fromFloat(float value)
{
    return shortestText(value);
}

std::int32_t toInt32(double value)
{
    if (std::isnan(value))
        return 0;
    // Values at or beyond the 32-bit limits take the limit, so 3e9 gives 2147483647; inside the
    // range the cast drops the fraction, so -2.7 gives -2.
    if (value >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value); // truncates toward zero
}

} // namespace textnumber
