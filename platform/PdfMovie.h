#pragma once

#include "platform/Movie.h"

#include <QSizeF>

#include <memory>

namespace pdfworker {
class PdfWorker;
}

namespace platform {

// A PDF file presented as a movie; the PDF library runs in the worker, which keeps the file
// open between calls.
class PdfMovie final : public Movie {
public:
    // nullptr when the worker cannot load the file, finds no pages, or fails.
    [[nodiscard]] static std::unique_ptr<PdfMovie> open(pdfworker::PdfWorker &worker,
                                                        const QString &path);
    // Through the program's worker.
    [[nodiscard]] static std::unique_ptr<PdfMovie> open(const QString &path);

    [[nodiscard]] double duration() const override;
    [[nodiscard]] QSize naturalSize() const override;
    void setPosition(double seconds) override;
    [[nodiscard]] double position() const override;
    [[nodiscard]] int currentPage() const override;
    [[nodiscard]] QImage render(QSize pixelSize) const override;

private:
    PdfMovie(pdfworker::PdfWorker &worker, QString path, int pageCount, QSize naturalSize);

    pdfworker::PdfWorker &m_worker;
    QString m_path;
    int m_pageCount = 0;
    QSize m_naturalSize;
    double m_position = 0.0;
    int m_currentPage = 0;
};

// The worker that the program's movies use. It hands control to the event loop while it
// waits, and ends with the application.
[[nodiscard]] pdfworker::PdfWorker &pdfWorker();
// From now on the program's worker runs this program in place of the one beside the
// executable (tests stand a slow or failing worker there).
void usePdfWorkerProgram(const QString &program);

// A page size in points as whole points: rounded, clamped to the 32-bit range; an invalid
// size is 0 × 0.
[[nodiscard]] QSize wholePoints(QSizeF points);

// The page shown at a time in a movie of pageCount pages (see Movie::setPosition).
[[nodiscard]] int pageAtTime(double seconds, int pageCount);

} // namespace platform
