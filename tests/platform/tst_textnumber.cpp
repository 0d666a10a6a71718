#include "platform/TextNumber.h"

#include <QTest>

#include <cmath>
#include <limits>

class TestTextNumber : public QObject {
    Q_OBJECT

private slots:
    void toDouble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("integer") << "210" << 210.0;
        QTest::newRow("decimal") << "12.5" << 12.5;
        QTest::newRow("leading blanks") << "  7" << 7.0;
        QTest::newRow("trailing text") << "12mm" << 12.0;
        QTest::newRow("negative") << "-3" << -3.0;
        QTest::newRow("plus sign") << "+4" << 4.0;
        QTest::newRow("point first") << ".5" << 0.5;
        QTest::newRow("point last") << "5." << 5.0;
        // "-3.5e1x" reads -3.5 × 10 = -35, and the x is ignored.
        QTest::newRow("exponent") << "-3.5e1x" << -35.0;
        // An exponent letter with no digits after it is not consumed.
        QTest::newRow("bare exponent letter") << "2e" << 2.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blank") << "   " << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
        QTest::newRow("point only") << "." << 0.0;
        // Only ASCII digits count, so full-width digits read as 0.
        QTest::newRow("full-width digits") << QStringLiteral("１２") << 0.0;
        QTest::newRow("underflow") << "1e-999" << 0.0;
        // Four hundred zeros, then 1 and e-20, give about 1e-421, which is below the smallest
        // double, so the result is 0.
        QTest::newRow("long fraction underflow") << ("0." + QString(400, u'0') + "1e-20") << 0.0;
    }
    void toDouble()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(textnumber::toDouble(text), expected);
    }

    void toDoubleOverflow()
    {
        // Too large a value gives infinity with its sign kept.
        QCOMPARE(textnumber::toDouble(u"1e999"), std::numeric_limits<double>::infinity());
        QCOMPARE(textnumber::toDouble(u"-1e999"), -std::numeric_limits<double>::infinity());
    }

    void fromDouble_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integer") << 210.0 << "210";
        QTest::newRow("fraction") << 0.1 << "0.1";
        QTest::newRow("negative") << -2.5 << "-2.5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("large") << 1e15 << "1000000000000000";
        // 1e15 is written in full, while 1e300 uses an exponent with its sign.
        QTest::newRow("huge") << 1e300 << "1e+300";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "inf";
        QTest::newRow("nan") << std::nan("") << "nan";
    }
    void fromDouble()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(textnumber::fromDouble(value), expected);
    }

    void fromFloatKeepsSinglePrecision()
    {
        QCOMPARE(textnumber::fromFloat(0.1f), QStringLiteral("0.1"));
        QCOMPARE(textnumber::fromFloat(1.0f / 3.0f), QStringLiteral("0.33333334"));
        // Widened to double, 0.1f needs 17 significant digits, while fromFloat needs only "0.1".
        QCOMPARE(textnumber::fromDouble(double(0.1f)), QStringLiteral("0.10000000149011612"));
    }

    void roundTrip()
    {
        // The values include 1/3, which needs 17 digits to read back identical.
        for (const double value : {297.04, 1.0 / 3.0, -0.000123, 123456789.125})
            QCOMPARE(textnumber::toDouble(textnumber::fromDouble(value)), value);
    }

    void toInt32_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("truncates down") << 2.9 << 2;
        QTest::newRow("truncates toward zero") << -2.9 << -2;
        QTest::newRow("clamped high") << 1e12 << std::numeric_limits<int>::max();
        QTest::newRow("clamped low") << -1e12 << std::numeric_limits<int>::min();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity()
                                  << std::numeric_limits<int>::max();
        // NaN gives 0, while infinity clamps like any other too-large value.
        QTest::newRow("nan") << std::nan("") << 0;
    }
    void toInt32()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(textnumber::toInt32(value), expected);
    }
};

QTEST_GUILESS_MAIN(TestTextNumber)
#include "tst_textnumber.moc"
