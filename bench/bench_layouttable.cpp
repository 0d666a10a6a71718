// Time to fill the signature layout table for 10,000 pages on a 10 x 10 grid, in each of
// the nine layouts, handing control to the event loop as the signature run does (target:
// under 50 ms each). Then the largest table a job may have: how long its fill keeps the event
// loop waiting at the most (target: under 50 ms; the yield's own interval is 4 ms). Run
// by hand:
//   build/bin/bench_layouttable [repetitions]
#include "imposition/LayoutTable.h"
#include "imposition/SignatureJob.h"
#include "platform/EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

imposition::SignatureJobFields jobFields(imposition::SignatureLayout layout, std::int32_t pageCount,
                                         int columns, int rows)
{
    imposition::SignatureJobFields fields;
    fields.size = {QStringLiteral("210"), QStringLiteral("297"),    true,
                   QStringLiteral("3"),   QString::number(columns), QString::number(rows)};
    fields.layout = layout;
    fields.pageCount = pageCount;
    return fields;
}

// Repeat gives each of 1677 pages a side of 100 x 100 positions: 16,770,000 entries, just
// within the limit. True when the event loop never waited past the target.
bool largestTable(double targetMs)
{
    constexpr std::int32_t pageCount = 1677;
    const auto job = imposition::checkSignatureJob(
                         jobFields(imposition::SignatureLayout::Repeat, pageCount, 100, 100))
                         .job;
    if (!job) {
        std::fprintf(stderr, "largest table: job refused\n");
        return false;
    }
    QElapsedTimer clock;
    std::vector<qint64> turns;
    QTimer loopTurn;
    loopTurn.setInterval(0);
    QObject::connect(&loopTurn, &QTimer::timeout, &loopTurn,
                     [&] { turns.push_back(clock.nsecsElapsed()); });
    loopTurn.start();
    clock.start();
    const imposition::LayoutTable table =
        imposition::fillLayoutTable(*job, pageCount, &platform::yieldToEventLoop);
    const qint64 end = clock.nsecsElapsed();
    loopTurn.stop();
    qint64 longestGap = 0;
    qint64 previous = 0;
    turns.push_back(end);
    for (const qint64 turn : turns) {
        longestGap = std::max(longestGap, turn - previous);
        previous = turn;
    }
    const double longestMs = double(longestGap) / 1e6;
    std::printf("largest table, Repeat %d pages 100x100, %zu entries: %.1f ms, event loop "
                "reached %zu times, longest wait %.1f ms (target under %.0f ms, yield "
                "interval 4 ms)\n",
                pageCount, table.size(), double(end) / 1e6, turns.size() - 1, longestMs, targetMs);
    return longestMs < targetMs;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    using Clock = std::chrono::steady_clock;
    constexpr std::int32_t pageCount = 10000;
    constexpr std::int32_t columns = 10;
    constexpr std::int32_t rows = 10;
    constexpr double targetMs = 50;
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;

    static const char *const names[] = {
        "Repeat",
        "HorizontalOneSided",
        "HorizontalTwoSided",
        "VerticalOneSided",
        "VerticalTwoSided",
        "HorizontalStackOneSided",
        "HorizontalStackTwoSided",
        "VerticalStackOneSided",
        "VerticalStackTwoSided",
    };

    std::printf("%d pages, %dx%d grid, %d repetitions\n", pageCount, columns, rows, repetitions);
    std::printf("%-24s %7s %9s %10s %10s\n", "layout", "sides", "entries", "median ms", "max ms");
    bool allWithinTarget = true;
    for (std::int32_t index = 0; index <= 8; ++index) {
        const auto job =
            imposition::checkSignatureJob(jobFields(static_cast<imposition::SignatureLayout>(index),
                                                    pageCount, columns, rows))
                .job;
        if (!job) {
            std::fprintf(stderr, "%s: job refused\n", names[index]);
            return 1;
        }
        std::vector<double> times;
        std::size_t entries = 0;
        for (int i = 0; i < repetitions; ++i) {
            const auto start = Clock::now();
            const imposition::LayoutTable table =
                imposition::fillLayoutTable(*job, pageCount, &platform::yieldToEventLoop);
            const auto stop = Clock::now();
            entries = table.size();
            times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        const double worst = times.back();
        allWithinTarget = allWithinTarget && worst < targetMs;
        std::printf("%-24s %7d %9zu %10.3f %10.3f\n", names[index], job->sides, entries, median,
                    worst);
    }
    std::printf("%s\n", allWithinTarget ? "all within 50 ms" : "TARGET MISSED");
    const bool largestWithinTarget = largestTable(targetMs);
    return allWithinTarget && largestWithinTarget ? 0 : 2;
}
