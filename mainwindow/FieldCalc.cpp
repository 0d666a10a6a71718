#include "mainwindow/FieldCalc.h"

#include "platform/TextNumber.h"

#include <limits>

// The accumulator relies on IEEE rounding when a double step is stored back in a float (a value
// beyond the float range becomes an infinity rather than undefined behaviour).
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

namespace sizefield {

namespace {

bool isSeparator(QChar c)
{
    return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u',';
}

float applyStep(float accumulator, QChar op, double operand)
{
    const double a = accumulator;
    switch (op.unicode()) {
    case u'+':
        return static_cast<float>(a + operand);
    case u'-':
        return static_cast<float>(a - operand);
    case u'*':
        return static_cast<float>(a * operand);
    case u'/':
        return static_cast<float>(a / operand);
    default:
        return accumulator; // a comma separates, but its operand takes no part
    }
}

} // namespace

QString fieldcalc(const QString &text)
{
    const QStringView s(text);

    // One pass from left to right: an expression of any length costs time in proportion to it.
    qsizetype separator = 0;
    while (separator < s.size() && !isSeparator(s[separator]))
        ++separator;
    if (separator == s.size()) {
        // No separator means no "-", so the text cannot read as a negative number.
        return text;
    }

    float accumulator = static_cast<float>(textnumber::toDouble(s.first(separator)));
    while (separator < s.size()) {
        const QChar op = s[separator];
        qsizetype end = separator + 1;
        while (end < s.size() && !isSeparator(s[end]))
            ++end;
        const double operand = textnumber::toDouble(s.sliced(separator + 1, end - separator - 1));
        accumulator = applyStep(accumulator, op, operand);
        separator = end;
    }

    // The accumulator is compared itself rather than its text: the text of an infinity does not
    // read back as a number, and a negative infinity is as negative as any other value. A
    // negative zero ("0-1*0") is not below 0 but would be written "-0".
    if (accumulator <= 0)
        return QStringLiteral("0");
    return textnumber::fromFloat(accumulator);
}

} // namespace sizefield
