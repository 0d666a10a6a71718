#pragma once

#include "platform/Movie.h"

#include <memory>

class QPdfDocument;

namespace platform {

// A PDF file presented as a movie through QtPdf.
class PdfMovie final : public Movie {
public:
    // nullptr when QtPdf cannot load the file or it has no pages.
    [[nodiscard]] static std::unique_ptr<PdfMovie> open(const QString &path);

    ~PdfMovie() override;
    PdfMovie(const PdfMovie &) = delete;
    PdfMovie &operator=(const PdfMovie &) = delete;

    [[nodiscard]] double duration() const override;
    [[nodiscard]] QSize naturalSize() const override;
    void setPosition(double seconds) override;
    [[nodiscard]] double position() const override;
    [[nodiscard]] int currentPage() const override;
    [[nodiscard]] QImage render(QSize pixelSize) const override;

    // Larger renders are refused rather than allocated.
    static constexpr int MaximumRenderSide = 16384;
    static constexpr qint64 MaximumRenderPixels = 4096 * 4096;

private:
    explicit PdfMovie(std::unique_ptr<QPdfDocument> document);

    std::unique_ptr<QPdfDocument> m_document;
    int m_pageCount = 0;
    QSize m_naturalSize;
    double m_position = 0.0;
    int m_currentPage = 0;
};

// The page shown at a time in a movie of pageCount pages (see Movie::setPosition).
[[nodiscard]] int pageAtTime(double seconds, int pageCount);

} // namespace platform
