// Round trip of one makerectangle call through the real local socket to the stand-in.
//
// Run by hand: build/bin/bench_scriptroundtrip [calls]   (default 10000)
// It starts its own stand-in in a private runtime folder and prints the median and the 99th
// percentile; it exits with 1 when the median is not under 0.5 ms.

#include "indesign/CompiledScripts.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QTemporaryDir runtime;
    if (!runtime.isValid())
        return 2;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QCoreApplication app(argc, argv);
    // A count that reads as zero or less, such as "abc" or "-5", becomes 1 call.
    const int calls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10'000;

    QProcess standin;
    standin.start(QStringLiteral(PQ_STANDIN_PATH),
                  {QStringLiteral("--journal"), runtime.filePath(QStringLiteral("journal.jsonl"))});
    if (!standin.waitForReadyRead(10'000)) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 2;
    }

    // makerectangle is timed against this one document, made once outside the measurement.
    if (indesign::makedocupage({QStringLiteral("1"), QStringLiteral("210"), QStringLiteral("297"),
                                QStringLiteral("0"), QStringLiteral("3")}) != u"true") {
        std::fprintf(stderr, "the stand-in made no document\n");
        return 2;
    }
    const indesign::ScriptParameterList frame{1, QStringLiteral("-3"), QStringLiteral("0"),
                                              QStringLiteral("300"), QStringLiteral("213")};
    // Untimed warm-up calls; only the calls after them enter the figures.
    for (int i = 0; i < 200; ++i)
        [[maybe_unused]] const QString warmUp = indesign::makerectangle(frame);

    std::vector<double> microseconds;
    microseconds.reserve(static_cast<std::size_t>(calls));
    for (int i = 0; i < calls; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const QString reply = indesign::makerectangle(frame);
        const auto end = std::chrono::steady_clock::now();
        // A call that does not answer "true" stops the run instead of being counted as a fast
        // reply.
        if (reply != u"true") {
            std::fprintf(stderr, "call %d answered \"%s\"\n", i, qPrintable(reply));
            return 2;
        }
        microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(microseconds.begin(), microseconds.end());
    // For 10000 calls the median is element 5000 and the 99th percentile element 9900 of the
    // sorted times; with an even count the median is the upper of the two middle values.
    const double median = microseconds[microseconds.size() / 2];
    const double p99 =
        microseconds[std::min(microseconds.size() - 1, microseconds.size() * 99 / 100)];
    std::printf("makerectangle round trip over %d calls: median %.1f us, 99th percentile %.1f us, "
                "max %.1f us\n",
                calls, median, p99, microseconds.back());

    standin.terminate();
    standin.waitForFinished(5000);
    // 500 microseconds is the 0.5 ms bound.
    return median < 500.0 ? 0 : 1;
}
