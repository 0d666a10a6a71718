#pragma once

#include "platform/Movie.h"

#include <memory>

// A movie that hands every call to the movie it wraps: tests derive from it to watch one call.
class ForwardingMovie : public platform::Movie {
public:
    explicit ForwardingMovie(std::unique_ptr<platform::Movie> movie) : m_movie(std::move(movie)) {}

    double duration() const override { return m_movie->duration(); }
    QSize naturalSize() const override { return m_movie->naturalSize(); }
    void setPosition(double seconds) override { m_movie->setPosition(seconds); }
    double position() const override { return m_movie->position(); }
    int currentPage() const override { return m_movie->currentPage(); }
    QImage render(QSize pixelSize) const override { return m_movie->render(pixelSize); }

private:
    std::unique_ptr<platform::Movie> m_movie;
};
