/*
 * A widget painting a stored backdrop, then its owner's drawing on top.
 */
#include "mainwindow/Canvas.h"

#include <QPainter>

namespace windows {

Canvas::Canvas(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The background is erased before every repaint.
    setAutoFillBackground(true);
}

void Canvas::setBackdrop(const QImage &picture)
{
    m_backdrop = picture;
    update();
}

void Canvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_backdrop.isNull())
        painter.drawImage(QPoint(0, 0), m_backdrop);
    // The painter lives only for this call, so slots must draw during the emit and not keep it.
    emit paint(painter);
}

} // namespace windows
