/*
 * Checks the page-list row helpers. formatEntryNumber pads to four digits and puts any minus sign
 * before the padding. readEntryNumber turns text back into a number, giving 0 for text that is not
 * one and clamping to the int maximum. The three row builders fill the five cells in order.
 */
#include "pagelist/PageListRow.h"

#include <QTest>

#include <limits>

class TestPageListRow : public QObject {
    Q_OBJECT

private slots:
    void formatsEntryNumbers_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1 << "0001";
        QTest::newRow("zero") << 0 << "0000";
        QTest::newRow("four digits") << 9999 << "9999";
        QTest::newRow("five digits") << 10000 << "10000";
        // The minus sign comes before the zero padding, so -3 takes five characters.
        QTest::newRow("negative") << -3 << "-0003";
        // The lowest int already has more than four digits, so it appears in full with no padding.
        QTest::newRow("lowest") << std::numeric_limits<int>::min() << "-2147483648";
    }
    void formatsEntryNumbers()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(PDFAnalyze::formatEntryNumber(number), text);
    }

    void readsEntryNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("leading zeros") << "0012" << 12;
        QTest::newRow("five digits") << "12345" << 12345;
        QTest::newRow("not a number") << "白ページ" << 0;
        QTest::newRow("empty") << "" << 0;
        // Eleven digits overflow int; the expected result is clamped to the maximum, not 0 or a
        // wrapped value.
        QTest::newRow("too large") << "99999999999" << std::numeric_limits<int>::max();
    }
    void readsEntryNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(PDFAnalyze::readEntryNumber(text), number);
    }

    void buildsTheThreeKindsOfRow()
    {
        using PDFAnalyze::PageListRow;
        // A PDF row carries its page in the file and the file's page count as decimal text in
        // cells 3 and 4.
        QCOMPARE(PDFAnalyze::pdfPageRow(7, "a.pdf", "/x/a.pdf", 2, 3),
                 (PageListRow{"0007", "a.pdf", "/x/a.pdf", "2", "3"}));
        // An EPS row has the fixed page cells "1" and "0", whatever file it names.
        QCOMPARE(PDFAnalyze::epsRow(12, "b.eps", "/x/b.eps"),
                 (PageListRow{"0012", "b.eps", "/x/b.eps", "1", "0"}));
        QCOMPARE(PDFAnalyze::blankPageRow(4), (PageListRow{"0004", "白ページ", "", "", ""}));
        // The blank row still has every cell up to PageListCell::Count, the empty ones included.
        QCOMPARE(PDFAnalyze::blankPageRow(4).cells().size(), PDFAnalyze::PageListCell::Count);
    }
};

QTEST_GUILESS_MAIN(TestPageListRow)
#include "tst_pagelistrow.moc"
