// Evaluation time of long size expressions; run by hand: bin/bench_fieldcalc.
// Doubling the number of operators should about double the time.
#include "mainwindow/FieldCalc.h"

#include <QTest>

class BenchFieldCalc : public QObject {
    Q_OBJECT

private slots:
    void longExpression_data()
    {
        QTest::addColumn<int>("operators");
        QTest::newRow("10000") << 10000;
        QTest::newRow("20000") << 20000;
        QTest::newRow("40000") << 40000;
    }
    void longExpression()
    {
        QFETCH(int, operators);
        QString text = QStringLiteral("1");
        for (int i = 0; i < operators; ++i)
            text += QStringLiteral("*1.0001");
        QString result;
        QBENCHMARK
        {
            result = sizefield::fieldcalc(text);
        }
        QVERIFY(!result.isEmpty());
    }
};

QTEST_GUILESS_MAIN(BenchFieldCalc)
#include "bench_fieldcalc.moc"
