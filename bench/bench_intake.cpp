// The page list's costs, run by hand on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen build/bin/bench_intake [memory|listing|drop|deletion|moves]
// 1. Listing a 2,000-page and a 10,000-page PDF that the PDF worker has not seen, against
//    `qpdf --show-npages` on the same file in the same run (target: at most 1.0 × qpdf, the
//    best of five runs each: an honest page count reads every page object, as qpdf does), its
//    growth from 2,000 to 10,000 pages (target: per page, at most 1.5 × the cost at 2,000
//    pages, so that nothing grows faster than the pages), and dropping 1,000 one-page PDFs at once
//    onto the page list (target: at most 1 s in all).
// 2. Deleting 1,000 selected rows of a 10,000-row list, with renumbering (target: under 1 s);
//    every other row of 50,000 (target: at most 0.3 s) and the first half of 50,000 (target: at
//    most 0.2 s), where a selection of many ranges or a long renumbering would show.
// 3. Dragging the selected rows of a 50,000-row list to its end: a block of 5,000 and every
//    tenth row (target: at most 0.3 s each), where a move per row would show.
// 4. Resident memory added by a 10,000-row list (target: under 20 MB).
// The fixtures are written to a temporary folder and removed afterwards.
#include "mainwindow/PageListBox.h"
#include "mainwindow/Window1.h"
#include "pagelist/PageListRow.h"
#include "pagelist/PdfList.h"
#include "pdfworker/ResidentSize.h"
#include "tests/support/OpeningWorkFakes.h"
#include "tests/support/PdfFixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double residentMegabytes()
{
    return double(pdfworker::ResidentSize().bytes().value_or(0)) / 1048576.0;
}

const char *verdict(bool met)
{
    return met ? "met" : "MISSED";
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A new modification time, so that the PDF worker opens the file afresh.
void touch(const QString &path)
{
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0);
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Listing {
    bool met = false;
    double bestMs = 0.0;
};

Listing benchListing(const QString &folder, int pages, int runs)
{
    const QString path = folder + QStringLiteral("/%1 pages.pdf").arg(pages);
    if (!write(path, pdffixtures::pdf(QList<QSizeF>(pages, QSizeF(595.276, 841.89)))))
        return {};
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty()) {
        std::printf("qpdf not found\n");
        return {};
    }
    std::vector<double> qpdfMs;
    std::vector<double> intakeMs;
    int rows = 0;
    windows::PageListBox &list = Window1().ListBox1();
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.start(qpdf, {QStringLiteral("--show-npages"), path});
        process.waitForFinished(-1);
        qpdfMs.push_back(msSince(timer));

        list.deleteAllRows();
        touch(path);
        timer.restart();
        PDFAnalyze::pdflist(QFileInfo(path), list);
        intakeMs.push_back(msSince(timer));
        rows = list.listCount();
    }
    list.deleteAllRows();
    const double qpdfBest = *std::min_element(qpdfMs.begin(), qpdfMs.end());
    const double intakeBest = *std::min_element(intakeMs.begin(), intakeMs.end());
    const bool met = intakeBest <= 1.0 * qpdfBest;
    std::printf("listing %d pages, file not yet open in the worker: intake %.1f ms (%d rows), "
                "qpdf --show-npages %.1f ms (best of %d); ratio %.2f, target <= 1.0: %s\n",
                pages, intakeBest, rows, qpdfBest, runs, intakeBest / qpdfBest, verdict(met));
    return {met && rows == pages, intakeBest};
}

bool listingGrowth(const Listing &shorter, int shorterPages, const Listing &longer, int longerPages)
{
    const double perPageShorter = shorter.bestMs / shorterPages;
    const double perPageLonger = longer.bestMs / longerPages;
    const double growth = perPageLonger / perPageShorter;
    const bool met = growth <= 1.5;
    std::printf("listing cost per page: %.2f us at %d pages, %.2f us at %d pages; growth %.2f, "
                "target <= 1.5: %s\n",
                perPageShorter * 1000.0, shorterPages, perPageLonger * 1000.0, longerPages, growth,
                verdict(met));
    return met;
}

bool benchDrop(const QString &folder, int runs)
{
    windows::Window1 &window = Window1();
    windows::PageListBox &list = window.ListBox1();
    const QByteArray page = pdffixtures::pdf({QSizeF(595.276, 841.89)});
    std::vector<double> ms;
    int rows = 0;
    for (int run = 0; run < runs; ++run) {
        // Files the worker has not seen, every run.
        QList<QUrl> items;
        for (int i = 0; i < 1000; ++i) {
            const QString path = folder + QStringLiteral("/drop%1-%2.pdf").arg(run).arg(i);
            if (!write(path, page))
                return false;
            items << QUrl::fromLocalFile(path);
        }
        list.deleteAllRows();
        QElapsedTimer timer;
        timer.start();
        window.ListBox1_DropObject(list, items, 0);
        ms.push_back(msSince(timer));
        rows = list.listCount();
    }
    list.deleteAllRows();
    const double result = median(ms);
    const bool met = result <= 1000;
    std::printf("dropping 1,000 one-page PDFs: %.1f ms (%d rows); target <= 1000 ms: %s\n", result,
                rows, verdict(met));
    return met && rows == 1000;
}

void fill(windows::PageListBox &list, int rows)
{
    for (int row = 0; row < rows; ++row)
        list.addRow(PDFAnalyze::pdfPageRow(row + 1, QStringLiteral("document.pdf"),
                                           QStringLiteral("/home/operator/jobs/document.pdf"),
                                           row + 1, rows));
}

// Selects the given ranges (row, count) of whole rows, as clicks do, in one selection; answers
// the number of rows selected.
int selectRanges(windows::PageListBox &list, const std::vector<std::pair<int, int>> &ranges)
{
    // Let go on return: its indexes would be kept up to date as the rows change.
    QItemSelection selection;
    int selected = 0;
    for (const auto &[row, count] : ranges) {
        selection.append(
            QItemSelectionRange(list.model()->index(row, 0),
                                list.model()->index(row + count - 1, list.columnCount() - 1)));
        selected += count;
    }
    list.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    return selected;
}

// The median time of an action on a list of the given length, filled afresh in number order
// before every run with the rows of the given ranges (row, count) selected; false when the
// check, given the number of rows selected, fails after any run.
bool timeOnSelection(int rows, const std::vector<std::pair<int, int>> &ranges, int runs,
                     const std::function<void()> &action, const std::function<bool(int)> &check,
                     double &medianMs)
{
    windows::PageListBox &list = Window1().ListBox1();
    std::vector<double> ms;
    bool passed = true;
    for (int run = 0; run < runs; ++run) {
        list.deleteAllRows();
        fill(list, rows);
        const int selected = selectRanges(list, ranges);
        QElapsedTimer timer;
        timer.start();
        action();
        ms.push_back(msSince(timer));
        passed = check(selected) && passed;
    }
    list.deleteAllRows();
    medianMs = median(ms);
    return passed;
}

// The delete button; false when the numbers left are not 1..N in the order of the rows kept.
bool timeDeletion(int rows, const std::vector<std::pair<int, int>> &ranges, int runs,
                  double &medianMs)
{
    windows::Window1 &window = Window1();
    const windows::PageListBox &list = window.ListBox1();
    return timeOnSelection(
        rows, ranges, runs, [&window] { window.PushButton3_Action(window.PushButton3()); },
        [&list, rows](int selected) {
            // The rows were filled in number order, so what is left reads 1..N from the top.
            bool numbered = list.listCount() == rows - selected;
            for (int row = 0; numbered && row < list.listCount(); ++row)
                numbered = list.entryNumber(row) == row + 1;
            return numbered;
        },
        medianMs);
}

// A drag of the selected rows to the end of the list; false when the rows do not end in the
// order the drag asks for, with their numbers, or the moved rows are not the ones selected
// afterwards.
bool timeMoveToEnd(int rows, const std::vector<std::pair<int, int>> &ranges, int runs,
                   double &medianMs)
{
    windows::PageListBox &list = Window1().ListBox1();
    std::vector<bool> moving(std::size_t(rows), false);
    for (const auto &[row, count] : ranges)
        std::fill_n(moving.begin() + row, count, true);
    // The numbers from the top afterwards: the rows left behind, then the moved ones.
    std::vector<std::int32_t> expected;
    for (const bool moved : {false, true}) {
        for (int row = 0; row < rows; ++row) {
            if (moving[std::size_t(row)] == moved)
                expected.push_back(row + 1);
        }
    }
    return timeOnSelection(
        rows, ranges, runs,
        [&list] {
            list.moveSelectedRows(list.listCount());
            // The view lays the rows out again and paints them.
            QCoreApplication::processEvents();
        },
        [&list, &expected, rows](int selected) {
            bool ordered = list.listCount() == rows && list.selCount() == selected &&
                           list.listIndex() == rows - selected;
            for (int row = 0; ordered && row < rows; ++row)
                ordered = list.entryNumber(row) == expected[std::size_t(row)];
            return ordered;
        },
        medianMs);
}

bool benchDeletion(int runs)
{
    // Every tenth row, as a scattered selection made with Cmd-clicks.
    std::vector<std::pair<int, int>> everyTenth;
    for (int row = 5; row < 10000; row += 10)
        everyTenth.emplace_back(row, 1);
    double result = 0;
    const bool numbered = timeDeletion(10000, everyTenth, runs, result);
    const bool met = result < 1000;
    std::printf("deleting 1,000 of 10,000 rows: %.1f ms, numbers 1..9000 %s; target < 1000 ms: "
                "%s\n",
                result, numbered ? "intact" : "BROKEN", verdict(met));
    return met && numbered;
}

bool benchLargeDeletions(int runs)
{
    const int rows = 50000;
    std::vector<std::pair<int, int>> everyOther;
    for (int row = 1; row < rows; row += 2)
        everyOther.emplace_back(row, 1);
    double everyOtherMs = 0;
    const bool everyOtherNumbered = timeDeletion(rows, everyOther, runs, everyOtherMs);
    double halfMs = 0;
    const bool halfNumbered = timeDeletion(rows, {{0, rows / 2}}, runs, halfMs);
    const bool everyOtherMet = everyOtherMs <= 300;
    const bool halfMet = halfMs <= 200;
    std::printf("deleting every other row of 50,000: %.1f ms, numbers %s; target <= 300 ms: %s\n",
                everyOtherMs, everyOtherNumbered ? "intact" : "BROKEN", verdict(everyOtherMet));
    std::printf("deleting the first half of 50,000: %.1f ms, numbers %s; target <= 200 ms: %s\n",
                halfMs, halfNumbered ? "intact" : "BROKEN", verdict(halfMet));
    return everyOtherMet && halfMet && everyOtherNumbered && halfNumbered;
}

bool benchMoves(int runs)
{
    const int rows = 50000;
    double blockMs = 0;
    const bool blockOrdered = timeMoveToEnd(rows, {{20000, 5000}}, runs, blockMs);
    std::vector<std::pair<int, int>> everyTenth;
    for (int row = 5; row < rows; row += 10)
        everyTenth.emplace_back(row, 1);
    double everyTenthMs = 0;
    const bool everyTenthOrdered = timeMoveToEnd(rows, everyTenth, runs, everyTenthMs);
    const bool blockMet = blockMs <= 300;
    const bool everyTenthMet = everyTenthMs <= 300;
    std::printf("moving a block of 5,000 of 50,000 rows to the end: %.1f ms, order %s; target <= "
                "300 ms: %s\n",
                blockMs, blockOrdered ? "intact" : "BROKEN", verdict(blockMet));
    std::printf("moving every tenth row of 50,000 to the end: %.1f ms, order %s; target <= 300 "
                "ms: %s\n",
                everyTenthMs, everyTenthOrdered ? "intact" : "BROKEN", verdict(everyTenthMet));
    return blockMet && everyTenthMet && blockOrdered && everyTenthOrdered;
}

bool benchMemory()
{
    windows::PageListBox &list = Window1().ListBox1();
    list.deleteAllRows();
    QCoreApplication::processEvents();
    const double before = residentMegabytes();
    fill(list, 10000);
    list.setListIndex(5000);
    list.scrollTo(list.model()->index(5000, 0));
    QCoreApplication::processEvents();
    const double after = residentMegabytes();
    const double added = after - before;
    const bool met = added < 20;
    std::printf("10,000 rows: resident size %.1f MB -> %.1f MB, added %.1f MB; target < 20 MB: "
                "%s\n",
                before, after, added, verdict(met));
    list.deleteAllRows();
    return met;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 2;
    const OpeningWorkFakes outside;
    const int runs = 5;
    // One measurement alone when named: memory, listing, drop, deletion or moves.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto wanted = [&only](const char *name) {
        return only.isEmpty() || only == QLatin1String(name);
    };
    // Memory first, while the heap has not yet been grown by the other measurements.
    const bool memory = !wanted("memory") || benchMemory();
    bool listing = true;
    if (wanted("listing")) {
        const Listing shorter = benchListing(folder.path(), 2000, runs);
        const Listing longer = benchListing(folder.path(), 10000, runs);
        listing = shorter.met && longer.met && listingGrowth(shorter, 2000, longer, 10000);
    }
    const bool drop = !wanted("drop") || benchDrop(folder.path(), 3);
    const bool deletion = !wanted("deletion") || benchDeletion(runs);
    const bool largeDeletions = !wanted("deletion") || benchLargeDeletions(runs);
    const bool moves = !wanted("moves") || benchMoves(runs);
    return memory && listing && drop && deletion && largeDeletions && moves ? 0 : 1;
}
