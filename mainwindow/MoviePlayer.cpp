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
}

MoviePlayer::~MoviePlayer() = default;

void MoviePlayer::setMovie(std::unique_ptr<platform::Movie> movie)
{
    m_movie = std::move(movie);
    m_frame = QImage();
    update();
}

QSize MoviePlayer::frameSize() const
{
    return {width(), std::max(0, height() - previewfit::MovieStripHeight)};
}

QImage MoviePlayer::frame() const
{
    if (!m_movie)
        return {};
    // A page is rendered only when it is first shown at this size: repaints reuse it.
    if (m_frame.isNull() || m_frame.size() != frameSize())
        m_frame = m_movie->render(frameSize());
    return m_frame;
}

void MoviePlayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QImage page = frame();
    if (!page.isNull())
        painter.drawImage(QPoint(0, 0), page);
    drawFrame(&painter);
}

} // namespace windows
