/*
 * Opens files as movies through a replaceable opener held in a function-local static; the PDF
 * opener is installed on first use and again whenever the installed one was set to nullptr.
 */
#include "platform/Movie.h"

#include "platform/PdfMovie.h"

namespace platform {

namespace {

class PdfMovieOpener final : public MovieOpener {
public:
    std::unique_ptr<Movie> open(const QString &path) override { return PdfMovie::open(path); }
};

std::unique_ptr<MovieOpener> &installed()
{
    static std::unique_ptr<MovieOpener> opener;
    return opener;
}

} // namespace

void setMovieOpener(std::unique_ptr<MovieOpener> opener)
{
    installed() = std::move(opener);
}

std::unique_ptr<Movie> openMovie(const QString &path)
{
    if (!installed())
        installed() = std::make_unique<PdfMovieOpener>();
    return installed()->open(path);
}

} // namespace platform
