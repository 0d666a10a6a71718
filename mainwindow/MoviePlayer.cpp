/*
 * Shows one still frame of a movie and redraws it only when the movie or the frame area changes.
 * setMovie() draws at once. A resize starts a zero-interval single-shot timer, so the drawing
 * happens on the next event-loop turn, and renderResizedFrame() skips it when the cached frame
 * already has the frame area's size. paintEvent() only paints the cached image.
 */
#include "mainwindow/MoviePlayer.h"

#include "mainwindow/PreviewFit.h"
#include "platform/Movie.h"

#include <QPainter>

#include <algorithm>

namespace windows {

MoviePlayer::MoviePlayer(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setFocusPolicy(Qt::NoFocus);
    // Single-shot at 0 ms: start() restarts a running timer, so several resizes within one turn
    // lead to one drawing.
    m_resized.setSingleShot(true);
    m_resized.setInterval(0);
    connect(&m_resized, &QTimer::timeout, this, &MoviePlayer::renderResizedFrame);
}

MoviePlayer::~MoviePlayer() = default;

void MoviePlayer::setMovie(std::unique_ptr<platform::Movie> movie)
{
    m_movie = std::move(movie);
    m_frame = QImage();
    // The new movie is drawn here, at the size it was given.
    m_resized.stop();
    renderFrame();
    update();
}

QSize MoviePlayer::frameSize() const
{
    // std::max keeps the height at 0 when the player is shorter than the strip.
    return {width(), std::max(0, height() - previewfit::MovieStripHeight)};
}

void MoviePlayer::renderFrame()
{
    m_frame = m_movie ? m_movie->render(frameSize()) : QImage();
}

void MoviePlayer::renderResizedFrame()
{
    if (m_movie && m_frame.size() != frameSize()) {
        renderFrame();
        update();
    }
}

void MoviePlayer::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (m_movie)
        m_resized.start();
}

void MoviePlayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_frame.isNull())
        painter.drawImage(QPoint(0, 0), m_frame);
    drawFrame(&painter);
}

} // namespace windows
