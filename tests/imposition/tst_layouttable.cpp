/*
 * Tests the imposition layout table, which places page numbers at the grid positions of printed
 * sides. checkSignatureJob turns text fields into a job or refuses them, and fillLayoutTable turns
 * a job and a page count into one flat list. That list holds side after side, each side row by
 * row, with 0 for an empty position. Fixed examples pin down each layout's exact order. Sweeps
 * over small grids and large lists check the general rules: every page once, backs following
 * fronts, and Repeat's pattern. Further tests cover the per-turn callback, sideCount, a list that
 * changed after its sides were counted, and the reasons a job is refused.
 */
#include "imposition/GridSize.h"
#include "imposition/LayoutTable.h"
#include "imposition/SignatureJob.h"
#include "imposition/SignatureLayout.h"

#include <QStringList>
#include <QTest>

#include <limits>
#include <optional>
#include <vector>

using imposition::fillLayoutTable;
using imposition::LayoutTable;
using imposition::SignatureJob;
using imposition::SignatureLayout;

namespace {

// The two-sided layouts sit at places 2, 4, 6 and 8 of this list, which twoSided compares against
// their int values.
constexpr SignatureLayout kAllLayouts[] = {
    SignatureLayout::Repeat,
    SignatureLayout::HorizontalOneSided,
    SignatureLayout::HorizontalTwoSided,
    SignatureLayout::VerticalOneSided,
    SignatureLayout::VerticalTwoSided,
    SignatureLayout::HorizontalStackOneSided,
    SignatureLayout::HorizontalStackTwoSided,
    SignatureLayout::VerticalStackOneSided,
    SignatureLayout::VerticalStackTwoSided,
};

// The table written side by side: "side 0: 1 3 / 5 7; side 1: 4 2 / 8 6", one group of
// grid rows (first row first) per side, 0 for an empty position.
QString describe(const LayoutTable &table, int columns, int rows)
{
    // per is the number of entries on one side. The loop makes one group per side until the table
    // runs out, so a 2 x 2 table of 8 entries gives sides 0 and 1.
    const int per = columns * rows;
    QStringList sides;
    for (int s = 0; s * per < int(table.size()); ++s) {
        QStringList gridRows;
        for (int r = 0; r < rows; ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << QString::number(table[std::size_t(s * per + r * columns + c)]);
            gridRows << cells.join(u' ');
        }
        sides << QStringLiteral("side %1: ").arg(s) + gridRows.join(QStringLiteral(" / "));
    }
    return sides.join(QStringLiteral("; "));
}

// A job of A4 pages with a bleed of 3, as the run reads it.
imposition::SignatureJobFields fieldsFor(SignatureLayout layout, const QString &columns,
                                         const QString &rows, int pageCount)
{
    // Only the grid, the layout and the page count change between tests; the page size fields stay
    // the same for every job.
    imposition::SignatureJobFields fields;
    fields.size = {
        QStringLiteral("210"), QStringLiteral("297"), true, QStringLiteral("3"), columns, rows};
    fields.layout = layout;
    fields.pageCount = pageCount;
    return fields;
}

// None when the job is refused.
std::optional<SignatureJob> jobFor(SignatureLayout layout, int columns, int rows, int pageCount)
{
    // The check gives a job only when it accepts the fields, so a refusal comes back as an empty
    // optional.
    return imposition::checkSignatureJob(
               fieldsFor(layout, QString::number(columns), QString::number(rows), pageCount))
        .job;
}

QString layoutName(SignatureLayout layout)
{
    // The layout's int value, used only in failure messages.
    return QString::number(int(layout));
}

// Every page 1..n exactly once, every other entry 0.
bool holdsEveryPageOnce(const LayoutTable &table, int pageCount, QString *why)
{
    // Sized n + 1 so that a page number can index it directly; slot 0 is never counted.
    std::vector<int> seen(std::size_t(pageCount) + 1, 0);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const int v = table[i];
        // Catches negative entries and page numbers beyond the list before they are used as an
        // index.
        if (v < 0 || v > pageCount) {
            *why = QStringLiteral("entry %1 holds %2").arg(i).arg(v);
            return false;
        }
        // Zeros are skipped. Any other page is counted, and a second sighting fails at once.
        if (v != 0 && ++seen[std::size_t(v)] > 1) {
            *why = QStringLiteral("page %1 stands twice").arg(v);
            return false;
        }
    }
    // A second pass, because a page that never appears only shows once every entry has been seen.
    for (int page = 1; page <= pageCount; ++page) {
        if (seen[std::size_t(page)] != 1) {
            *why = QStringLiteral("page %1 is missing").arg(page);
            return false;
        }
    }
    return true;
}

// On every sheet, a back position holds the page after the one on the front position behind
// it (mirrored left-right), or 0 when that page is not in the list.
bool backsFollowFronts(const LayoutTable &table, int columns, int rows, int pageCount, QString *why)
{
    // A sheet is two sides in a row: the front starts at sheet * 2 * per and its back starts per
    // entries later.
    const std::size_t per = std::size_t(columns * rows);
    for (std::size_t sheet = 0; sheet * 2 * per < table.size(); ++sheet) {
        const std::size_t front = sheet * 2 * per;
        const std::size_t back = front + per;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // Rows line up, but columns are mirrored. With 3 columns, back column 0 lies
                // behind front column 2.
                const int frontPage = table[front + std::size_t(r * columns + columns - 1 - c)];
                const int backPage = table[back + std::size_t(r * columns + c)];
                // For example, HorizontalTwoSided 3 x 2 with 7 pages has 1 3 5 on the front's
                // first row, so the back's first row must read 6 4 2. Behind front page 7 the back
                // is 0, because there is no page 8.
                const int expected =
                    frontPage != 0 && frontPage + 1 <= pageCount ? frontPage + 1 : 0;
                if (backPage != expected) {
                    *why = QStringLiteral("sheet %1 row %2 column %3: back %4, front %5")
                               .arg(sheet)
                               .arg(r)
                               .arg(c)
                               .arg(backPage)
                               .arg(frontPage);
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

// Every test gets its jobs from checkSignatureJob, so a table is only ever built from an accepted
// job.
class TestLayoutTable : public QObject {
    Q_OBJECT

private slots:
    void examples_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("sides");
        QTest::addColumn<QString>("expected");

        // Stores the layout as an int, since the column types are plain ints.
        const auto row = [](const char *name, SignatureLayout layout, int columns, int rows,
                            int pageCount, int sides, const char *expected) {
            QTest::newRow(name) << int(layout) << columns << rows << pageCount << sides
                                << QString::fromUtf8(expected);
        };
        using L = SignatureLayout;

        // Repeat gives each page a whole side, so 8 pages make 8 sides whatever the grid.
        row("Repeat 2x2 n8", L::Repeat, 2, 2, 8, 8,
            "side 0: 1 1 / 1 1; side 1: 2 2 / 2 2; side 2: 3 3 / 3 3; side 3: 4 4 / 4 4; "
            "side 4: 5 5 / 5 5; side 5: 6 6 / 6 6; side 6: 7 7 / 7 7; side 7: 8 8 / 8 8");
        row("Repeat 2x2 n5", L::Repeat, 2, 2, 5, 5,
            "side 0: 1 1 / 1 1; side 1: 2 2 / 2 2; side 2: 3 3 / 3 3; side 3: 4 4 / 4 4; "
            "side 4: 5 5 / 5 5");
        row("Repeat 3x2 n7", L::Repeat, 3, 2, 7, 7,
            "side 0: 1 1 1 / 1 1 1; side 1: 2 2 2 / 2 2 2; side 2: 3 3 3 / 3 3 3; "
            "side 3: 4 4 4 / 4 4 4; side 4: 5 5 5 / 5 5 5; side 5: 6 6 6 / 6 6 6; "
            "side 6: 7 7 7 / 7 7 7");
        // One-sided layouts need ceil(n / positions) sides. With 5 pages on 2 x 2, that is 2
        // sides, and the last three positions are 0.
        row("HorizontalOneSided 2x2 n8", L::HorizontalOneSided, 2, 2, 8, 2,
            "side 0: 1 2 / 3 4; side 1: 5 6 / 7 8");
        row("HorizontalOneSided 2x2 n5", L::HorizontalOneSided, 2, 2, 5, 2,
            "side 0: 1 2 / 3 4; side 1: 5 0 / 0 0");
        row("HorizontalOneSided 3x2 n7", L::HorizontalOneSided, 3, 2, 7, 2,
            "side 0: 1 2 3 / 4 5 6; side 1: 7 0 0 / 0 0 0");
        // Fills column by column instead of row by row.
        row("VerticalOneSided 2x2 n8", L::VerticalOneSided, 2, 2, 8, 2,
            "side 0: 1 3 / 2 4; side 1: 5 7 / 6 8");
        row("VerticalOneSided 2x2 n5", L::VerticalOneSided, 2, 2, 5, 2,
            "side 0: 1 3 / 2 4; side 1: 5 0 / 0 0");
        row("VerticalOneSided 3x2 n7", L::VerticalOneSided, 3, 2, 7, 2,
            "side 0: 1 3 5 / 2 4 6; side 1: 7 0 0 / 0 0 0");
        // Fronts take the odd pages row by row, and each back position takes the page after the
        // front page behind it, mirrored.
        row("HorizontalTwoSided 2x2 n8", L::HorizontalTwoSided, 2, 2, 8, 2,
            "side 0: 1 3 / 5 7; side 1: 4 2 / 8 6");
        row("HorizontalTwoSided 2x2 n5", L::HorizontalTwoSided, 2, 2, 5, 2,
            "side 0: 1 3 / 5 0; side 1: 4 2 / 0 0");
        row("HorizontalTwoSided 3x2 n7", L::HorizontalTwoSided, 3, 2, 7, 2,
            "side 0: 1 3 5 / 7 0 0; side 1: 6 4 2 / 0 0 0");
        // Odd pages go down the columns: 1 and 3 fill column 0, 5 and 7 fill column 1. The back's
        // first row then reads 6 2.
        row("VerticalTwoSided 2x2 n8", L::VerticalTwoSided, 2, 2, 8, 2,
            "side 0: 1 5 / 3 7; side 1: 6 2 / 8 4");
        // With 5 pages, the back behind front page 5 would need page 6, so it stays 0.
        row("VerticalTwoSided 2x2 n5", L::VerticalTwoSided, 2, 2, 5, 2,
            "side 0: 1 5 / 3 0; side 1: 0 2 / 0 4");
        // Each column holds 2 odd pages, so 7 pages fill only two of the three columns, and the
        // third stays empty on both sides.
        row("VerticalTwoSided 3x2 n7", L::VerticalTwoSided, 3, 2, 7, 2,
            "side 0: 1 5 0 / 3 7 0; side 1: 0 6 2 / 0 0 4");

        // With a single page, one-sided layouts use one side, and two-sided layouts still use a
        // whole sheet of two sides.
        row("Repeat 2x2 n1", L::Repeat, 2, 2, 1, 1, "side 0: 1 1 / 1 1");
        row("HorizontalOneSided 2x2 n1", L::HorizontalOneSided, 2, 2, 1, 1, "side 0: 1 0 / 0 0");
        row("VerticalOneSided 2x2 n1", L::VerticalOneSided, 2, 2, 1, 1, "side 0: 1 0 / 0 0");
        row("HorizontalTwoSided 2x2 n1", L::HorizontalTwoSided, 2, 2, 1, 2,
            "side 0: 1 0 / 0 0; side 1: 0 0 / 0 0");
        row("VerticalTwoSided 2x2 n1", L::VerticalTwoSided, 2, 2, 1, 2,
            "side 0: 1 0 / 0 0; side 1: 0 0 / 0 0");
        // One sheet holds 2 x 4 = 8 pages, so page 9 needs a second sheet. One-sided, the count
        // would be 3 sides; two-sided, it is raised to 4.
        row("HorizontalTwoSided 2x2 n9 raised", L::HorizontalTwoSided, 2, 2, 9, 4,
            "side 0: 1 3 / 5 7; side 1: 4 2 / 8 6; side 2: 9 0 / 0 0; side 3: 0 0 / 0 0");
        // On the second sheet, the odd pages 9 and 11 go down column 0, and 10 and 12 end up in
        // column 1 of the back because of the mirroring.
        row("VerticalTwoSided 2x2 n12", L::VerticalTwoSided, 2, 2, 12, 4,
            "side 0: 1 5 / 3 7; side 1: 6 2 / 8 4; side 2: 9 0 / 11 0; side 3: 0 10 / 0 12");
        // On a 1 x 1 grid, every layout puts one page per side; the two-sided layouts below round
        // 3 sides up to 4.
        row("Repeat 1x1 n3", L::Repeat, 1, 1, 3, 3, "side 0: 1; side 1: 2; side 2: 3");
        row("HorizontalOneSided 1x1 n3", L::HorizontalOneSided, 1, 1, 3, 3,
            "side 0: 1; side 1: 2; side 2: 3");
        row("VerticalOneSided 1x1 n3", L::VerticalOneSided, 1, 1, 3, 3,
            "side 0: 1; side 1: 2; side 2: 3");
        row("HorizontalTwoSided 1x1 n3", L::HorizontalTwoSided, 1, 1, 3, 4,
            "side 0: 1; side 1: 2; side 2: 3; side 3: 0");
        row("VerticalTwoSided 1x1 n3", L::VerticalTwoSided, 1, 1, 3, 4,
            "side 0: 1; side 1: 2; side 2: 3; side 3: 0");
        row("HorizontalOneSided 3x1 n5", L::HorizontalOneSided, 3, 1, 5, 2,
            "side 0: 1 2 3; side 1: 4 5 0");
        row("VerticalOneSided 3x1 n5", L::VerticalOneSided, 3, 1, 5, 2,
            "side 0: 1 2 3; side 1: 4 5 0");
        // The back's first position lies behind front page 5, and there is no page 6, so it is 0.
        row("HorizontalTwoSided 3x1 n5", L::HorizontalTwoSided, 3, 1, 5, 2,
            "side 0: 1 3 5; side 1: 0 4 2");
        row("VerticalTwoSided 3x1 n5", L::VerticalTwoSided, 3, 1, 5, 2,
            "side 0: 1 3 5; side 1: 0 4 2");
        // A single column mirrors onto itself, so each back simply holds the next page.
        row("HorizontalTwoSided 1x3 n5", L::HorizontalTwoSided, 1, 3, 5, 2,
            "side 0: 1 / 3 / 5; side 1: 2 / 4 / 0");

        // Stack layouts run consecutive pages through the sides at one position. With 10 pages on
        // 2 x 2, position 0 gets 1, 2 and 3 on sides 0, 1 and 2.
        row("HorizontalStackOneSided 2x2 n8", L::HorizontalStackOneSided, 2, 2, 8, 2,
            "side 0: 1 3 / 5 7; side 1: 2 4 / 6 8");
        // With only one sheet, the two-sided stacks give the same table as their non-stack
        // layouts.
        row("HorizontalStackTwoSided 2x2 n8", L::HorizontalStackTwoSided, 2, 2, 8, 2,
            "side 0: 1 3 / 5 7; side 1: 4 2 / 8 6");
        row("VerticalStackOneSided 2x2 n8", L::VerticalStackOneSided, 2, 2, 8, 2,
            "side 0: 1 5 / 3 7; side 1: 2 6 / 4 8");
        row("VerticalStackTwoSided 2x2 n8", L::VerticalStackTwoSided, 2, 2, 8, 2,
            "side 0: 1 5 / 3 7; side 1: 6 2 / 8 4");
        row("HorizontalStackOneSided 2x2 n10", L::HorizontalStackOneSided, 2, 2, 10, 3,
            "side 0: 1 4 / 7 10; side 1: 2 5 / 8 0; side 2: 3 6 / 9 0");
        // Each front position takes a run of odd pages through the sheets: 1 and 3 at position 0,
        // 5 and 7 at position 1, 9 at position 2. The backs follow the mirrored fronts.
        row("HorizontalStackTwoSided 2x2 n10", L::HorizontalStackTwoSided, 2, 2, 10, 4,
            "side 0: 1 5 / 9 0; side 1: 6 2 / 0 10; side 2: 3 7 / 0 0; side 3: 8 4 / 0 0");
        // The vertical stacks order positions by column, so column 0 takes 1 to 3 and then 4 to 6.
        row("VerticalStackOneSided 2x2 n10", L::VerticalStackOneSided, 2, 2, 10, 3,
            "side 0: 1 7 / 4 10; side 1: 2 8 / 5 0; side 2: 3 9 / 6 0");
        // Position 2 (column 1, row 0) gets 9 on sheet 0 and would get 11 on sheet 1, which does
        // not exist, so side 2 shows 0 there.
        row("VerticalStackTwoSided 2x2 n10", L::VerticalStackTwoSided, 2, 2, 10, 4,
            "side 0: 1 9 / 5 0; side 1: 10 2 / 0 6; side 2: 3 0 / 7 0; side 3: 0 4 / 0 8");
        row("HorizontalStackOneSided 2x2 n5", L::HorizontalStackOneSided, 2, 2, 5, 2,
            "side 0: 1 3 / 5 0; side 1: 2 4 / 0 0");
        row("HorizontalStackTwoSided 2x2 n5", L::HorizontalStackTwoSided, 2, 2, 5, 2,
            "side 0: 1 3 / 5 0; side 1: 4 2 / 0 0");
        row("VerticalStackOneSided 2x2 n5", L::VerticalStackOneSided, 2, 2, 5, 2,
            "side 0: 1 5 / 3 0; side 1: 2 0 / 4 0");
        row("VerticalStackTwoSided 2x2 n5", L::VerticalStackTwoSided, 2, 2, 5, 2,
            "side 0: 1 5 / 3 0; side 1: 0 2 / 0 4");
        row("HorizontalStackOneSided 3x2 n7", L::HorizontalStackOneSided, 3, 2, 7, 2,
            "side 0: 1 3 5 / 7 0 0; side 1: 2 4 6 / 0 0 0");
        row("HorizontalStackTwoSided 3x2 n7", L::HorizontalStackTwoSided, 3, 2, 7, 2,
            "side 0: 1 3 5 / 7 0 0; side 1: 6 4 2 / 0 0 0");
        row("VerticalStackOneSided 3x2 n7", L::VerticalStackOneSided, 3, 2, 7, 2,
            "side 0: 1 5 0 / 3 7 0; side 1: 2 6 0 / 4 0 0");
        row("VerticalStackTwoSided 3x2 n7", L::VerticalStackTwoSided, 3, 2, 7, 2,
            "side 0: 1 5 0 / 3 7 0; side 1: 0 6 2 / 0 0 4");

        row("HorizontalStackOneSided 1x1 n3", L::HorizontalStackOneSided, 1, 1, 3, 3,
            "side 0: 1; side 1: 2; side 2: 3");
        row("VerticalStackOneSided 1x1 n3", L::VerticalStackOneSided, 1, 1, 3, 3,
            "side 0: 1; side 1: 2; side 2: 3");
        row("HorizontalStackTwoSided 1x1 n3", L::HorizontalStackTwoSided, 1, 1, 3, 4,
            "side 0: 1; side 1: 2; side 2: 3; side 3: 0");
        row("VerticalStackTwoSided 1x1 n3", L::VerticalStackTwoSided, 1, 1, 3, 4,
            "side 0: 1; side 1: 2; side 2: 3; side 3: 0");
        row("HorizontalStackOneSided 2x2 n1", L::HorizontalStackOneSided, 2, 2, 1, 1,
            "side 0: 1 0 / 0 0");
        row("VerticalStackOneSided 2x2 n1", L::VerticalStackOneSided, 2, 2, 1, 1,
            "side 0: 1 0 / 0 0");
        row("HorizontalStackTwoSided 2x2 n1", L::HorizontalStackTwoSided, 2, 2, 1, 2,
            "side 0: 1 0 / 0 0; side 1: 0 0 / 0 0");
        row("VerticalStackTwoSided 2x2 n1", L::VerticalStackTwoSided, 2, 2, 1, 2,
            "side 0: 1 0 / 0 0; side 1: 0 0 / 0 0");
        // Pages 1 to 7 run through 3 sides at each position, so position 0 gets 1, 2, 3 and
        // position 2 gets only 7.
        row("HorizontalStackOneSided 3x1 n7", L::HorizontalStackOneSided, 3, 1, 7, 3,
            "side 0: 1 4 7; side 1: 2 5 0; side 2: 3 6 0");
        row("VerticalStackOneSided 3x1 n7", L::VerticalStackOneSided, 3, 1, 7, 3,
            "side 0: 1 4 7; side 1: 2 5 0; side 2: 3 6 0");
        row("HorizontalStackTwoSided 3x1 n7", L::HorizontalStackTwoSided, 3, 1, 7, 4,
            "side 0: 1 5 0; side 1: 0 6 2; side 2: 3 7 0; side 3: 0 0 4");
        row("VerticalStackTwoSided 3x1 n7", L::VerticalStackTwoSided, 3, 1, 7, 4,
            "side 0: 1 5 0; side 1: 0 6 2; side 2: 3 7 0; side 3: 0 0 4");
    }
    void examples()
    {
        QFETCH(int, layout);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, pageCount);
        QFETCH(int, sides);
        QFETCH(QString, expected);

        // Every example must pass the job check before its table is built.
        const auto job = jobFor(SignatureLayout(layout), columns, rows, pageCount);
        QVERIFY(job);
        QCOMPARE(job->sides, sides);
        QCOMPARE(job->positionsPerSide, columns * rows);
        const LayoutTable table = fillLayoutTable(*job, pageCount);
        // The table always has one entry for every position of every side, empty positions
        // included.
        QCOMPARE(int(table.size()), sides * columns * rows);
        // Compared as text, so a failure prints the whole table side by side.
        QCOMPARE(describe(table, columns, rows), expected);
    }

    // Every layout but Repeat places each page exactly once, on every small grid.
    void everyPageOnce()
    {
        for (const SignatureLayout layout : kAllLayouts) {
            // Repeat is left out, because it places each page at every position of its side.
            if (layout == SignatureLayout::Repeat)
                continue;
            // 8 layouts x 25 grids x 60 page counts gives 12,000 tables, covering both full and
            // partly filled last sides.
            for (int columns = 1; columns <= 5; ++columns) {
                for (int rows = 1; rows <= 5; ++rows) {
                    for (int n = 1; n <= 60; ++n) {
                        const auto job = jobFor(layout, columns, rows, n);
                        const QString where = QStringLiteral("layout %1, %2x%3, n %4")
                                                  .arg(layoutName(layout))
                                                  .arg(columns)
                                                  .arg(rows)
                                                  .arg(n);
                        QVERIFY2(job, qPrintable(where));
                        const LayoutTable table = fillLayoutTable(*job, n);
                        QCOMPARE(int(table.size()), job->sides * columns * rows);
                        QString why;
                        QVERIFY2(holdsEveryPageOnce(table, n, &why),
                                 qPrintable(where + QStringLiteral(": ") + why));
                        // Only two-sided layouts have backs that must match their fronts.
                        if (imposition::isTwoSided(layout)) {
                            QVERIFY2(backsFollowFronts(table, columns, rows, n, &why),
                                     qPrintable(where + QStringLiteral(": ") + why));
                        }
                    }
                }
            }
        }
    }

    // Repeat: one side per page, page s + 1 at every position of side s.
    void repeatRule()
    {
        // The expected page follows from the index alone: entry i holds i / per + 1, so on a 2 x 2
        // grid entries 4 to 7 hold page 2.
        for (int columns = 1; columns <= 5; ++columns) {
            for (int rows = 1; rows <= 5; ++rows) {
                for (int n = 1; n <= 60; ++n) {
                    const int per = columns * rows;
                    const auto job = jobFor(SignatureLayout::Repeat, columns, rows, n);
                    QVERIFY(job);
                    QCOMPARE(job->sides, n);
                    const LayoutTable table = fillLayoutTable(*job, n);
                    QCOMPARE(int(table.size()), n * per);
                    for (std::size_t i = 0; i < table.size(); ++i)
                        QCOMPARE(table[i], int(i) / per + 1);
                }
            }
        }
    }

    // Ten thousand pages on the largest grid and on a 10 x 10 one.
    void largeLists_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pageCount");
        for (const SignatureLayout layout : kAllLayouts) {
            if (layout == SignatureLayout::Repeat)
                continue;
            // 10 x 10 and 100 x 100, the largest grid the check accepts. 10,000 pages fill the 10
            // x 10 grid exactly, 10,001 spills one page onto a new side, and 12,345 fills neither.
            for (const int size : {10, 100}) {
                for (const int n : {10000, 10001, 12345}) {
                    QTest::addRow("layout %d %dx%d n%d", int(layout), size, size, n)
                        << int(layout) << size << size << n;
                }
            }
        }
    }
    void largeLists()
    {
        QFETCH(int, layout);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, pageCount);
        const auto job = jobFor(SignatureLayout(layout), columns, rows, pageCount);
        QVERIFY(job);
        const LayoutTable table = fillLayoutTable(*job, pageCount);
        QCOMPARE(int(table.size()), job->sides * columns * rows);
        QString why;
        // Only the every-page rule is checked here; the small sweep already checks backs against
        // fronts.
        QVERIFY2(holdsEveryPageOnce(table, pageCount, &why), qPrintable(why));
    }

    void largeRepeat()
    {
        // 10,000 sides of 100 entries makes 1,000,000 entries, well under the 2^24 limit.
        const int n = 10000;
        const auto job = jobFor(SignatureLayout::Repeat, 10, 10, n);
        QVERIFY(job);
        const LayoutTable table = fillLayoutTable(*job, n);
        QCOMPARE(int(table.size()), n * 100);
        // Page 1 fills entries 0 to 99, and page 2 starts at entry 100.
        QCOMPARE(table.front(), 1);
        QCOMPARE(table[99], 1);
        QCOMPARE(table[100], 2);
        QCOMPARE(table.back(), n);
    }

    // Every turn of every loop of a fill yields once, and the yield changes nothing in the
    // table. A 3 x 2 grid with 13 pages: 13 sides for Repeat, 3 for the one-sided layouts, 4
    // (2 sheets) for the two-sided ones.
    void yieldsOncePerTurn_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("turns");
        const int C = 3;
        const int R = 2;
        // Positions per side: 3 x 2 = 6.
        const int P = C * R;
        // One-sided sides: 13 pages on 6 positions need ceil(13 / 6) = 3.
        const int S = 3;
        // Two-sided sheets: 3 sides are raised to 4, which makes 2 sheets.
        const int H = 2;
        // Repeat uses one side per page. This row expects 13 + 13 x 6 = 91 turns.
        const int repeatSides = 13;
        using L = SignatureLayout;
        const auto row = [](SignatureLayout layout, int turns) {
            QTest::addRow("layout %d", int(layout)) << int(layout) << turns;
        };
        // Sides, then their positions.
        row(L::Repeat, repeatSides + repeatSides * P);
        // The entries.
        row(L::HorizontalOneSided, S * P);
        // Sides, rows, columns.
        row(L::VerticalOneSided, S + S * R + S * R * C);
        // Front pattern by position, back pattern by row and column, then sheets of two sides.
        row(L::HorizontalTwoSided, P + (R + R * C) + H + H * 2 * P);
        // Both patterns by column and row, then sheets of two sides by row and column.
        row(L::VerticalTwoSided, 2 * (C + C * R) + H + H * 2 * (R + R * C));
        // The stack table by row, column and side (by column, row and side), then the sides.
        row(L::HorizontalStackOneSided, (R + R * C + R * C * S) + (S + S * R + S * R * C));
        row(L::VerticalStackOneSided, (C + C * R + C * R * S) + (S + S * R + S * R * C));
        // Both patterns by row and column, then sheets of two sides.
        row(L::HorizontalStackTwoSided, 2 * (R + R * C) + H + H * 2 * P);
        // Both stack tables by column, row and sheet, then sheets of two sides.
        row(L::VerticalStackTwoSided, 2 * (C + C * R + C * R * H) + H + H * 2 * (R + R * C));
    }
    void yieldsOncePerTurn()
    {
        QFETCH(int, layout);
        QFETCH(int, turns);
        // 13 pages leave the last side partly empty in every layout, so the callback also runs for
        // empty positions.
        const int n = 13;
        const auto job = jobFor(SignatureLayout(layout), 3, 2, n);
        QVERIFY(job);
        int handOvers = 0;
        // The callback only counts its calls, so any difference in the table can come only from
        // the fill itself.
        const LayoutTable table = fillLayoutTable(*job, n, [&handOvers] { ++handOvers; });
        QCOMPARE(handOvers, turns);
        // The same job filled without a callback must give an equal table.
        QCOMPARE(table, fillLayoutTable(*job, n));
    }

    void sideCount_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("per");
        // qint64 because the last row expects a count one above the largest int.
        QTest::addColumn<qint64>("expected");

        // n = 9, 1 and 8 on a 2 x 2 grid, in every layout.
        const int oneSidedCounts[] = {3, 1, 2};
        const int twoSidedCounts[] = {4, 2, 2};
        // Repeat gives one side per page; one-sided layouts use ceil(n / 4); two-sided layouts
        // round that up to an even number. So 9 pages make 9, 3 and 4 sides.
        const int repeatCounts[] = {9, 1, 8};
        const int pageCounts[] = {9, 1, 8};
        for (const SignatureLayout layout : kAllLayouts) {
            for (int i = 0; i < 3; ++i) {
                const int expected = layout == SignatureLayout::Repeat ? repeatCounts[i]
                                     : imposition::isTwoSided(layout)  ? twoSidedCounts[i]
                                                                       : oneSidedCounts[i];
                QTest::addRow("layout %d n%d 2x2", int(layout), pageCounts[i])
                    << int(layout) << pageCounts[i] << 4 << qint64(expected);
            }
        }
        using L = SignatureLayout;
        const auto row = [](const char *name, SignatureLayout layout, int pageCount, int per,
                            qint64 expected) {
            QTest::newRow(name) << int(layout) << pageCount << per << expected;
        };
        // Repeat ignores positions per side, so even 10,000 positions give 7 sides for 7 pages.
        row("Repeat ignores the grid", L::Repeat, 7, 10000, 7);
        row("one-sided, one short of a side", L::HorizontalOneSided, 7, 4, 2);
        row("one-sided, one over", L::VerticalStackOneSided, 9, 4, 3);
        row("two-sided, even already", L::VerticalTwoSided, 16, 4, 4);
        // ceil(13 / 4) = 4 is already even, so it is not raised further.
        row("two-sided, raised", L::HorizontalStackTwoSided, 13, 4, 4);
        // 3 pages on one position make 3 sides, raised to 4.
        row("1x1 two-sided, odd n", L::VerticalStackTwoSided, 3, 1, 4);
        row("10000 pages 10x10", L::HorizontalOneSided, 10000, 100, 100);
        // ceil(10001 / 100) = 101, raised to 102.
        row("10001 pages 10x10 two-sided", L::HorizontalTwoSided, 10001, 100, 102);
        row("10000 pages 100x100 two-sided", L::VerticalTwoSided, 10000, 10000, 2);
        // The largest int is odd, so raising it needs a value that does not fit in an int.
        row("largest odd count raised without overflow", L::HorizontalTwoSided,
            std::numeric_limits<int>::max(), 1, qint64(std::numeric_limits<int>::max()) + 1);
    }
    void sideCount()
    {
        QFETCH(int, layout);
        QFETCH(int, pageCount);
        QFETCH(int, per);
        QFETCH(qint64, expected);
        QCOMPARE(imposition::sideCount(SignatureLayout(layout), pageCount, per), expected);
    }

    // The list may change while the document is made: the table keeps the sides counted
    // when the job was read and holds the pages the list has when it is filled.
    void listChangedSinceCounted_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("countedPages");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<QString>("expected");
        using L = SignatureLayout;
        // Counted with 5 pages, the job has 2 sides; filled with only 2 pages, the rest stays 0
        // and side 1 is empty.
        QTest::newRow("rows removed")
            << int(L::HorizontalOneSided) << 5 << 2 << "side 0: 1 2 / 0 0; side 1: 0 0 / 0 0";
        // The 2 counted sides hold only pages 1 to 8, so pages 9 to 20 are not placed.
        QTest::newRow("rows added")
            << int(L::HorizontalOneSided) << 5 << 20 << "side 0: 1 2 / 3 4; side 1: 5 6 / 7 8";
        // One counted sheet holds 8 pages, so page 9 is dropped.
        QTest::newRow("rows added, stacks two-sided")
            << int(L::VerticalStackTwoSided) << 5 << 9 << "side 0: 1 5 / 3 7; side 1: 6 2 / 8 4";
        // Repeat writes each side's number + 1 even when fewer pages are filled, so side 1 still
        // shows page 2.
        QTest::newRow("rows removed, Repeat")
            << int(L::Repeat) << 2 << 1 << "side 0: 1 1 / 1 1; side 1: 2 2 / 2 2";
    }
    void listChangedSinceCounted()
    {
        QFETCH(int, layout);
        QFETCH(int, countedPages);
        QFETCH(int, pageCount);
        QFETCH(QString, expected);
        // The sides come from countedPages, and the table is filled with pageCount pages.
        const auto job = jobFor(SignatureLayout(layout), 2, 2, countedPages);
        QVERIFY(job);
        QCOMPARE(describe(fillLayoutTable(*job, pageCount), 2, 2), expected);
    }

    // What keeps a job from the run: a grid that is no whole number from 1 to 100, or a table
    // above its limit of 2^24 entries.
    void jobCheck_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        QTest::addColumn<int>("sides");
        using L = SignatureLayout;
        // The largest page count an int can hold, used to check that counting does not overflow.
        const int big = std::numeric_limits<int>::max();
        // Refusals are compared as exact text against these constants.
        const QString grid = imposition::kGridSizeMessage;
        const QString tooLarge = imposition::kTableTooLargeMessage;
        const auto row = [](const char *name, SignatureLayout layout, const char *columns,
                            const char *rows, int pageCount, const QString &refusal, int sides) {
            QTest::newRow(name) << int(layout) << QString::fromUtf8(columns)
                                << QString::fromUtf8(rows) << pageCount << refusal << sides;
        };
        row("2x2 two-sided", L::HorizontalTwoSided, "2", "2", 9, {}, 4);
        // "4.0" counts as the whole number 4, so 25 pages on 12 positions make 3 sides.
        row("whole number with a point", L::VerticalOneSided, "4.0", "3", 25, {}, 3);
        // A refused job yields no sides, so 0 here is a placeholder that the test does not check.
        row("no columns", L::HorizontalOneSided, "0", "2", 3, grid, 0);
        row("too many rows", L::HorizontalOneSided, "2", "101", 3, grid, 0);
        row("fractional columns", L::Repeat, "2.5", "2", 3, grid, 0);
        row("letters for rows", L::Repeat, "2", "abc", 3, grid, 0);
        // 1,677 sides x 10,000 positions = 16,770,000 entries, at or under 2^24 = 16,777,216. One
        // side more makes 16,780,000, which is over.
        row("Repeat 100x100 within the limit", L::Repeat, "100", "100", 1677, {}, 1677);
        row("Repeat 100x100 above the limit", L::Repeat, "100", "100", 1678, tooLarge, 0);
        // 2^24 sides of one entry each is exactly the limit and is still accepted.
        row("exactly at the limit", L::Repeat, "1", "1", 1 << 24, {}, 1 << 24);
        row("one entry over", L::HorizontalOneSided, "1", "1", (1 << 24) + 1, tooLarge, 0);
        // The largest int, two-sided on 1 x 1, needs one side more than an int can hold; the check
        // must refuse it rather than overflow.
        row("largest list, two-sided", L::VerticalStackTwoSided, "1", "1", big, tooLarge, 0);
        row("largest list on the largest grid", L::HorizontalOneSided, "100", "100", big, tooLarge,
            0);
    }
    void jobCheck()
    {
        QFETCH(int, layout);
        QFETCH(QString, columns);
        QFETCH(QString, rows);
        QFETCH(int, pageCount);
        QFETCH(QString, refusal);
        QFETCH(int, sides);
        const imposition::SignatureJobCheck check = imposition::checkSignatureJob(
            fieldsFor(SignatureLayout(layout), columns, rows, pageCount));
        // The refusal is empty exactly when a job is given.
        QCOMPARE(check.refusal, refusal);
        QCOMPARE(check.job.has_value(), refusal.isEmpty());
        if (check.job) {
            QCOMPARE(check.job->sides, sides);
            // Positions per side must equal the checked grid's columns times rows.
            QCOMPARE(check.job->positionsPerSide,
                     check.job->geometry.columns * check.job->geometry.rows);
        }
    }

    void twoSided()
    {
        // The int values of the four two-sided layouts.
        const QList<int> twoSidedIndexes{2, 4, 6, 8};
        for (const SignatureLayout layout : kAllLayouts)
            QCOMPARE(imposition::isTwoSided(layout), twoSidedIndexes.contains(int(layout)));
    }
};

// Table filling needs no widgets, so a guiless application is enough.
QTEST_GUILESS_MAIN(TestLayoutTable)
#include "tst_layouttable.moc"
