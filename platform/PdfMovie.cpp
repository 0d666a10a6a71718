#include "platform/PdfMovie.h"

#include "pdfworker/PdfWorker.h"
#include "platform/EventLoop.h"
#include "platform/TextNumber.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

std::unique_ptr<pdfworker::PdfWorker> &programWorker()
{
    static std::unique_ptr<pdfworker::PdfWorker> worker;
    return worker;
}

void endProgramWorker()
{
    programWorker().reset();
}

QString &workerProgram()
{
    static QString program;
    return program;
}

} // namespace

pdfworker::PdfWorker &pdfWorker()
{
    std::unique_ptr<pdfworker::PdfWorker> &worker = programWorker();
    if (!worker) {
        worker = workerProgram().isEmpty()
                     ? std::make_unique<pdfworker::PdfWorker>()
                     : std::make_unique<pdfworker::PdfWorker>(workerProgram());
        // The wait of a call turns the event loop without input (see yieldToEventLoop): the
        // window is painted, a hung file is ended at the time limit, and the operator's keys
        // and clicks wait until the handler that asked for the page or the file has returned.
        worker->setWhileWaiting(&yieldToEventLoop);
        // Ends the worker processes while Qt still runs, before static objects go.
        static const bool endsWithQt = (qAddPostRoutine(&endProgramWorker), true);
        static_cast<void>(endsWithQt);
    }
    return *worker;
}

void usePdfWorkerProgram(const QString &program)
{
    workerProgram() = program;
    programWorker().reset();
}

QSize wholePoints(QSizeF points)
{
    if (!points.isValid())
        return {0, 0};
    return {textnumber::toInt32(std::round(points.width())),
            textnumber::toInt32(std::round(points.height()))};
}

int pageAtTime(double seconds, int pageCount)
{
    if (pageCount < 1 || !(seconds > 0.0))
        return 0;
    const double frame = std::floor(seconds / MovieSecondsPerPage);
    if (frame >= pageCount - 1)
        return pageCount - 1;
    return static_cast<int>(frame);
}

std::unique_ptr<PdfMovie> PdfMovie::open(pdfworker::PdfWorker &worker, const QString &path)
{
    const std::optional<pdfworker::PdfWorker::Document> document = worker.open(path);
    if (!document)
        return nullptr;
    return std::unique_ptr<PdfMovie>(
        new PdfMovie(worker, path, document->pageCount, wholePoints(document->firstPageSize)));
}

std::unique_ptr<PdfMovie> PdfMovie::open(const QString &path)
{
    return open(pdfWorker(), path);
}

PdfMovie::PdfMovie(pdfworker::PdfWorker &worker, QString path, int pageCount, QSize naturalSize)
    : m_worker(worker), m_path(std::move(path)), m_pageCount(pageCount), m_naturalSize(naturalSize)
{
}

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
    if (pixelSize.isEmpty())
        return {};
    return m_worker.render(m_path, m_currentPage, pixelSize);
}

} // namespace platform
