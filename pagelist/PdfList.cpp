#include "pagelist/PdfList.h"

#include "pagelist/FileClassification.h"
#include "pagelist/PageListRow.h"
#include "pagelist/PageListSink.h"
#include "platform/EventLoop.h"
#include "platform/MessageBox.h"
#include "platform/Movie.h"

#include <QFileInfo>

#include <memory>
#include <optional>

namespace PDFAnalyze {

namespace {

// The page count from the movie facility; below 1 when the file does not open as a movie.
std::int32_t moviePageCount(const QString &path)
{
    // The movie serves only for its duration and is let go before any row is written.
    const std::unique_ptr<platform::Movie> movie = platform::openMovie(path);
    return movie ? pageCountFromDuration(movie->duration()) : 0;
}

} // namespace

void pdflist(const QFileInfo &file, PageListSink &list)
{
    // A fresh look at the file: it may have gone since the reference was made.
    const QFileInfo current(file.absoluteFilePath());
    const QString path = current.absoluteFilePath();
    const QString name = current.fileName();
    const std::optional<FileKind> kind = classifyFile(path);
    if (!kind)
        return;
    switch (*kind) {
    case FileKind::Pdf: {
        const std::int32_t pages = moviePageCount(path);
        for (std::int32_t page = 1; page <= pages; ++page) {
            const int rows = list.listCount();
            list.addRow(pdfPageRow(rows + 1, name, path, page, pages));
            // Paints and timers only: input waits for the intake's end, and files dropped or
            // handed over meanwhile queue behind it on the list's guard.
            platform::yieldToEventLoop();
        }
        return;
    }
    case FileKind::Eps:
        list.addRow(epsRow(list.listCount() + 1, name, path));
        return;
    case FileKind::Other:
        platform::showMessage(QStringLiteral("PDF・EPSファイル以外は取り扱えません。"));
        return;
    }
}

} // namespace PDFAnalyze
