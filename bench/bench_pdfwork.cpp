// The PDF worker's costs, run by hand on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen build/bin/bench_pdfwork
// One call to the worker: opening a one-page file that it holds open (a round trip and a cache
// look-up) and drawing that page at 209 × 296 pixels; medians of 1,000 calls, beside the same
// work done in this process by the PDF library (what a call cost before the worker), and what
// one look at the worker's resident size costs (the caller looks once every 4 ms that a call
// waits, the worker once after each answer; a wait looks at every worker that runs). Then a call
// made while another call waits, as a preview asked for during a long intake: it runs in a worker
// started for it, which ends with it; medians of 20 such calls, each opening the one-page file,
// made from the wait of calls opening a file that inflates to 200 MiB. Listing and dropping
// files through the worker are measured by bench_intake. The fixtures are written to a temporary
// folder and removed afterwards.
#include "pdfworker/PdfWorker.h"
#include "pdfworker/ResidentSize.h"
#include "platform/PdfMovie.h"
#include "tests/support/InflatingPdf.h"
#include "tests/support/PdfFixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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
    const pdfworker::ResidentSize resident(worker.processId());
    std::vector<double> lookUs;
    for (int look = 0; look < 1000; ++look) {
        timer.restart();
        if (!resident.bytes())
            return false;
        lookUs.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    std::printf("one call: first open (starts the worker) %.1f ms; open of a file held open "
                "%.0f us (in this process, loading it %.0f us); drawing 209 x 296 %.0f us "
                "(in this process %.0f us); one look at the worker's resident size %.1f us\n",
                firstMs, median(openUs), median(libraryOpenUs), median(renderUs),
                median(libraryRenderUs), median(lookUs));
    return true;
}

bool benchNestedCall(const QString &folder)
{
    const QString path = folder + QStringLiteral("/one page.pdf");
    pdfworker::PdfWorker worker;
    // The inflating file takes seconds where memory is slow to come by.
    worker.setTimeLimit(std::chrono::seconds(60));
    std::vector<double> nestedMs;
    bool nesting = false;
    bool failed = false;
    worker.setWhileWaiting([&] {
        if (std::exchange(nesting, true) || nestedMs.size() >= 20)
            return;
        QElapsedTimer timer;
        timer.start();
        failed = failed || !worker.open(path);
        nestedMs.push_back(msSince(timer));
        nesting = false;
    });
    const QByteArray slow = inflatingpdf::make(qint64(200) << 20);
    for (int round = 0; round < 20 && nestedMs.size() < 20 && !failed; ++round) {
        const QString outer = folder + QStringLiteral("/inflating%1.pdf").arg(round);
        if (!write(outer, slow) || !worker.open(outer))
            return false;
    }
    if (failed || nestedMs.empty())
        return false;
    std::printf("a call made while another waits (its worker started and ended): %.1f ms, "
                "median of %zu\n",
                median(nestedMs), nestedMs.size());
    return true;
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
    return benchCall(folder.path()) && benchNestedCall(folder.path()) ? 0 : 1;
}
