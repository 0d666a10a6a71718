#pragma once

#include "platform/PdfMovie.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <utility>

// The program's PDF worker made slow for a test: its worker is started from pq-slowpdfworker
// (SlowPdfWorkerRelay.cpp), which holds each request back before the real worker gets it.
namespace slowpdfworker {

struct Delays {
    std::chrono::milliseconds open{0};
    std::chrono::milliseconds render{0};
    // Only requests for paths that contain it wait; empty: all of them.
    QString match;

    [[nodiscard]] static Delays renders(std::chrono::milliseconds render)
    {
        return {std::chrono::milliseconds(0), render, QString()};
    }
    [[nodiscard]] static Delays opens(std::chrono::milliseconds open, QString match = {})
    {
        return {open, std::chrono::milliseconds(0), std::move(match)};
    }
};

// Ends the program's worker; the next call starts the relay with these delays.
inline void use(const Delays &delays)
{
    qputenv("PQ_REAL_PDFWORKER", PQ_REAL_PDFWORKER_PATH);
    qputenv("PQ_SLOW_OPEN_MS", QByteArray::number(qint64(delays.open.count())));
    qputenv("PQ_SLOW_RENDER_MS", QByteArray::number(qint64(delays.render.count())));
    qputenv("PQ_SLOW_MATCH", delays.match.toUtf8());
    platform::usePdfWorkerProgram(QStringLiteral(PQ_SLOW_PDFWORKER_PATH));
}

// The real worker again, for what follows in the same test program.
inline void stop()
{
    platform::usePdfWorkerProgram(QString());
}

} // namespace slowpdfworker
