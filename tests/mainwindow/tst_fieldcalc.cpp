/*
 * Table-driven checks of sizefield::fieldcalc, whose cases expect the operators to be applied
 * strictly left to right with no precedence. The running value is expected to be held in single
 * precision, and text with no operator comes back exactly as typed. A comma is expected to drop
 * the operand after it, and an operator with nothing before it gives the cases shown. One data row
 * feeds one comparison; two further tests stretch the length of the expression and of an operand.
 */
#include "mainwindow/FieldCalc.h"

#include <QTest>

namespace {

// Keeps each case to one line; the column order must match addColumn below, text first and
// expected second.
void addCase(const char *name, const QString &text, const QString &expected)
{
    QTest::newRow(name) << text << expected;
}

} // namespace

class TestFieldCalc : public QObject {
    Q_OBJECT

private slots:
    void fieldcalc_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        addCase("no separator", "297", "297");
        addCase("not a number, no separator", "abc", "abc");
        addCase("sum", "210+3+3", "216");
        addCase("each operator at its place", "100+20-5", "115");
        addCase("negative intermediate", "5-10+20", "15");
        // The steps are 2+3=5, then 5*4=20, where ordinary precedence would give 14.
        addCase("no precedence", "2+3*4", "20");
        addCase("quotient", "10/4", "2.5");
        // A leading minus gives 0 while a leading plus gives 5; the two rows pin that difference.
        addCase("leading minus", "-5", "0");
        addCase("leading plus", "+5", "5");
        addCase("empty last operand, minus", "5-", "5");
        addCase("empty last operand, times", "3*", "0");
        addCase("operator after operator", "10*-2", "0");
        addCase("comma drops its operand", "1,5", "1");
        // 16777216 is 2 to the power 24, so 16777217 has no single-precision form and the sum
        // rounds back to 16777216.
        addCase("single precision", "16777216+1", "16777216");

        // With no operator the text is returned untouched, leading blank and zeros included, while
        // the next row shows that an expression's result is reformatted.
        addCase("unchanged form kept", " 0297.50", " 0297.50");
        addCase("expression rewritten", "0210.0+0", "210");
        addCase("comma then operator", "7,2+1", "8");
        addCase("only separators", "+-*,", "0");
        addCase("only separators, dividing", "+-*/,", "nan");
        addCase("operand not a number", "abc+4", "4");
        addCase("trailing unit read", "210mm+3", "213");
        addCase("blanks around operands", " 210 + 3 ", "213");
        addCase("exactly zero", "5-5", "0");
        addCase("negative zero", "0-1*0", "0");
        // 10/3 is expected with eight significant digits, the printed form of the single-precision
        // value.
        addCase("float accumulator digits", "10/3", "3.3333333");
        addCase("float sum of tenths", "0.1+0.2", "0.3");
        // 16777216+1.00000001 is taken in double and then stored in single precision, where
        // 16777217.00000001 lies just above the midpoint and rounds to 16777218.
        addCase("step in double precision", "16777216+1.00000001", "16777218");
        addCase("division by zero", "5/0", "inf");
        addCase("zero by zero", "0/0", "nan");
        addCase("infinity goes on", "5/0-1", "inf");
        addCase("negative infinity", "0-5/0", "0");
        addCase("beyond single range", "1e30*1e30", "inf");
        addCase("first operand beyond single range", "1e39+0", "inf");
    }
    void fieldcalc()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(sizefield::fieldcalc(text), expected);
    }

    void longExpression()
    {
        // Tens of thousands of operators, evaluated in one pass: 1 + 1 + ... stays exact in
        // single precision far below 2 to the power 24.
        constexpr int terms = 50000;
        QString text = QStringLiteral("1");
        for (int i = 1; i < terms; ++i)
            text += QStringLiteral("+1");
        // 50000 is far below 2 to the power 24, so each +1 is exact and the total is exactly the
        // number of terms.
        QCOMPARE(sizefield::fieldcalc(text), QString::number(terms));

        QString alternating = QStringLiteral("0");
        for (int i = 0; i < terms; ++i)
            alternating += QStringLiteral("+3-2");
        QCOMPARE(sizefield::fieldcalc(alternating), QString::number(terms));
    }

    void longOperand()
    {
        const QString digits(100000, u'9');
        QCOMPARE(sizefield::fieldcalc(digits + QStringLiteral("+0")), QStringLiteral("inf"));
        // With no operator the 100000 nines come back as typed; adding "+0" forces evaluation, and
        // the value overflows single precision to inf.
        QCOMPARE(sizefield::fieldcalc(digits), digits);
    }
};

QTEST_GUILESS_MAIN(TestFieldCalc)
#include "tst_fieldcalc.moc"
