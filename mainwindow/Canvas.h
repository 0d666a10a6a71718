#pragma once

#include <QImage>
#include <QWidget>

class QPainter;

namespace windows {

// An image area: it draws its backdrop picture at its top-left corner, then lets its owner
// draw over it through the paint signal.
class Canvas : public QWidget {
    Q_OBJECT

public:
    explicit Canvas(QWidget *parent);

    // A null image leaves the canvas without a backdrop.
    void setBackdrop(const QImage &picture);
    [[nodiscard]] QImage backdrop() const { return m_backdrop; }

signals:
    void paint(QPainter &painter);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_backdrop;
};

} // namespace windows
