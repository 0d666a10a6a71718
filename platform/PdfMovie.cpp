#include "platform/PdfMovie.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>

#include <algorithm>
#include <cmath>

namespace platform {

int pageAtTime(double seconds, int pageCount)
{
    if (pageCount < 1 || !(seconds > 0.0))
        return 0;
    const double frame = std::floor(seconds / MovieSecondsPerPage);
    if (frame >= pageCount - 1)
        return pageCount - 1;
    return static_cast<int>(frame);
}

std::unique_ptr<PdfMovie> PdfMovie::open(const QString &path)
{
    // A named pipe or a device would block the reader or never end.
    if (!QFileInfo(path).isFile())
        return nullptr;
    auto document = std::make_unique<QPdfDocument>();
    if (document->load(path) != QPdfDocument::Error::None ||
        document->status() != QPdfDocument::Status::Ready || document->pageCount() < 1)
        return nullptr;
    return std::unique_ptr<PdfMovie>(new PdfMovie(std::move(document)));
}

PdfMovie::PdfMovie(std::unique_ptr<QPdfDocument> document)
    : m_document(std::move(document)), m_pageCount(m_document->pageCount())
{
    const QSizeF points = m_document->pagePointSize(0);
    if (points.isValid())
        m_naturalSize = QSize(qRound(points.width()), qRound(points.height()));
    else
        m_naturalSize = QSize(0, 0);
}

PdfMovie::~PdfMovie() = default;

double PdfMovie::duration() const
{
    return m_pageCount * MovieSecondsPerPage;
}

QSize PdfMovie::naturalSize() const
{
    return m_naturalSize;
}

void PdfMovie::setPosition(double seconds)
{
    m_currentPage = pageAtTime(seconds, m_pageCount);
    m_position = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, duration());
}

double PdfMovie::position() const
{
    return m_position;
}

int PdfMovie::currentPage() const
{
    return m_currentPage;
}

QImage PdfMovie::render(QSize pixelSize) const
{
    if (pixelSize.isEmpty() || pixelSize.width() > MaximumRenderSide ||
        pixelSize.height() > MaximumRenderSide ||
        qint64(pixelSize.width()) * pixelSize.height() > MaximumRenderPixels)
        return {};
    const QImage page = m_document->render(m_currentPage, pixelSize);
    if (page.isNull())
        return {};
    // QtPdf leaves the paper transparent; the preview shows paper as white.
    QImage paper(pixelSize, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(QPoint(0, 0), page);
    painter.end();
    return paper;
}

} // namespace platform
