#pragma once

#include <QFrame>
#include <QImage>
#include <QTimer>

#include <memory>

namespace platform {
class Movie;
}

namespace windows {

// The bordered area in which the preview shows a PDF page as a still movie frame: no
// controller, no automatic play, no resizing of its own. The frame fills the player's width
// and its height less the strip at the bottom where a controller would sit, on white.
class MoviePlayer : public QFrame {
    Q_OBJECT

public:
    explicit MoviePlayer(QWidget *parent);
    ~MoviePlayer() override;

    // Replaces the movie shown; the player shows it at the position it was given.
    void setMovie(std::unique_ptr<platform::Movie> movie);
    [[nodiscard]] const platform::Movie *movie() const { return m_movie.get(); }

    // The area the frame takes: the player's width, its height less the controller strip.
    [[nodiscard]] QSize frameSize() const;
    // The current page at frameSize(), drawn once per movie and size; null when it could not
    // be drawn.
    [[nodiscard]] QImage frame() const { return m_frame; }

protected:
    // Pages are drawn in setMovie() and, after a resize, at the next turn of the event loop,
    // never while painting: drawing waits for the PDF worker and meanwhile hands control to
    // the event loop.
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void renderFrame();
    void renderResizedFrame();

    std::unique_ptr<platform::Movie> m_movie;
    QImage m_frame;
    // The preview sizes the player just before it hands over the next movie; drawing the
    // movie it replaces at the new size would be wasted, so a resize only asks for a drawing.
    QTimer m_resized;
};

} // namespace windows
