// The PDF worker's costs, run by hand on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen build/bin/bench_pdfwork [call|listing|drop]
// 1. One call to the worker: opening a one-page file that it holds open (a round trip and a
//    cache look-up) and drawing that page at 209 × 296 pixels; medians of 1,000 calls, beside
//    the same work done in this process by the PDF library (what a call cost before the worker).
// 2. Listing a 2,000-page PDF that the worker has not seen, against `qpdf --show-npages` on the
//    same file in the same run (target: at most 0.5 × qpdf; medians of several runs).
// 3. Dropping 1,000 one-page PDFs at once onto the page list (target: at most 1 s in all).
// The fixtures are written to a temporary folder and removed afterwards.
#include "mainwindow/PageListBox.h"
#include "mainwindow/Window1.h"
#include "pagelist/PdfList.h"
#include "pdfworker/PdfWorker.h"
#include "platform/PdfMovie.h"
#include "tests/support/OpeningWorkFakes.h"
#include "tests/support/PdfFixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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

// A new modification time, so that the worker opens the file afresh.
void touch(const QString &path)
{
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0);
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

bool benchCall(const QString &folder)
{
    const QString path = folder + QStringLiteral("/one page.pdf");
    if (!write(path, pdffixtures::pdf({QSizeF(595.276, 841.89)})))
        return false;
    const QSize frame(209, 296);
    pdfworker::PdfWorker &worker = platform::pdfWorker();
    QElapsedTimer timer;
    timer.start();
    const bool opened = worker.open(path).has_value();
    const double firstMs = msSince(timer);
    QPdfDocument document;
    document.load(path);
    std::vector<double> openUs, renderUs, libraryOpenUs, libraryRenderUs;
    for (int call = 0; call < 1000 && opened; ++call) {
        timer.restart();
        if (!worker.open(path))
            return false;
        openUs.push_back(double(timer.nsecsElapsed()) / 1e3);
        timer.restart();
        if (worker.render(path, 0, frame).isNull())
            return false;
        renderUs.push_back(double(timer.nsecsElapsed()) / 1e3);
        timer.restart();
        QPdfDocument fresh;
        fresh.load(path);
        libraryOpenUs.push_back(double(timer.nsecsElapsed()) / 1e3);
        timer.restart();
        const QImage page = document.render(0, frame);
        libraryRenderUs.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    if (!opened)
        return false;
    std::printf("one call: first open (starts the worker) %.1f ms; open of a file held open "
                "%.0f us (in this process, loading it %.0f us); drawing 209 x 296 %.0f us "
                "(in this process %.0f us)\n",
                firstMs, median(openUs), median(libraryOpenUs), median(renderUs),
                median(libraryRenderUs));
    return true;
}

bool benchListing(const QString &folder, int runs)
{
    const QString path = folder + QStringLiteral("/2000 pages.pdf");
    if (!write(path, pdffixtures::pdf(QList<QSizeF>(2000, QSizeF(595.276, 841.89)))))
        return false;
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty()) {
        std::printf("qpdf not found\n");
        return false;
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
    const double qpdfMedian = median(qpdfMs);
    const double intakeMedian = median(intakeMs);
    const bool met = intakeMedian <= 0.5 * qpdfMedian;
    std::printf("listing 2,000 pages, file not yet open in the worker: intake %.1f ms (%d rows), "
                "qpdf --show-npages %.1f ms; ratio %.2f, target <= 0.5: %s\n",
                intakeMedian, rows, qpdfMedian, intakeMedian / qpdfMedian, verdict(met));
    return met && rows == 2000;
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 2;
    const OpeningWorkFakes outside;
    const int runs = 5;
    // One measurement alone when named: call, listing or drop.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto wanted = [&only](const char *name) {
        return only.isEmpty() || only == QLatin1String(name);
    };
    const bool call = !wanted("call") || benchCall(folder.path());
    const bool listing = !wanted("listing") || benchListing(folder.path(), runs);
    const bool drop = !wanted("drop") || benchDrop(folder.path(), 3);
    return call && listing && drop ? 0 : 1;
}
