#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace platform {

// A document seen through the movie facility: every page is one frame lasting
// MovieSecondsPerPage, so the duration tells the page count and a position in seconds
// selects a page. Opening a movie reads no page contents; only render() draws.
inline constexpr double MovieSecondsPerPage = 0.125;

class Movie {
public:
    virtual ~Movie() = default;

    // Page count × MovieSecondsPerPage.
    [[nodiscard]] virtual double duration() const = 0;
    // The first page's size in points, rounded to whole points.
    [[nodiscard]] virtual QSize naturalSize() const = 0;

    // Selects the page shown at the given time: a time before the start shows the first page,
    // one at or past the end the last; NaN counts as the start.
    virtual void setPosition(double seconds) = 0;
    [[nodiscard]] virtual double position() const = 0;
    // Index, from 0, of the page at the current position.
    [[nodiscard]] virtual int currentPage() const = 0;

    // The current page scaled to exactly pixelSize, painted onto white. An empty or
    // unreasonably large size, or a page that cannot be drawn, gives a null image.
    [[nodiscard]] virtual QImage render(QSize pixelSize) const = 0;
};

// Opens files as movies; replaced by a fake in tests.
class MovieOpener {
public:
    virtual ~MovieOpener() = default;
    [[nodiscard]] virtual std::unique_ptr<Movie> open(const QString &path) = 0;
};

// Replaces the opener that openMovie() uses; nullptr brings back the real one (PdfMovie).
void setMovieOpener(std::unique_ptr<MovieOpener> opener);

// The file as a movie, or nullptr when it cannot be opened as one (missing, not a regular
// file, not a PDF, damaged beyond repair, locked by a password, no pages).
[[nodiscard]] std::unique_ptr<Movie> openMovie(const QString &path);

} // namespace platform
