// Time to fill the signature layout table for 10,000 pages on a 10 x 10 grid, in each of
// the nine layouts (target: under 50 ms each). Run by hand:
//   build/bin/bench_layouttable [repetitions]
#include "imposition/LayoutTable.h"
#include "imposition/SignatureJob.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv)
{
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
        imposition::SignatureJobFields fields;
        fields.size = {QStringLiteral("210"), QStringLiteral("297"),    true,
                       QStringLiteral("3"),   QString::number(columns), QString::number(rows)};
        fields.layout = static_cast<imposition::SignatureLayout>(index);
        fields.pageCount = pageCount;
        const auto job = imposition::checkSignatureJob(fields).job;
        if (!job) {
            std::fprintf(stderr, "%s: job refused\n", names[index]);
            return 1;
        }
        std::vector<double> times;
        std::size_t entries = 0;
        for (int i = 0; i < repetitions; ++i) {
            const auto start = Clock::now();
            const imposition::LayoutTable table = imposition::fillLayoutTable(*job, pageCount);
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
    return allWithinTarget ? 0 : 2;
}
