/*
 * Counts the pages a file offers for placement and keeps each count with the file's stamp, so a
 * file is read again only after it changes. Failed counts are kept the same way.
 */
#include "standin/FilePages.h"

#include <QFile>

namespace standin {

FilePages::FilePages() = default;
FilePages::~FilePages() = default;

FilePages::Count FilePages::countPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {0, QStringLiteral("file cannot be read: %1").arg(path)};
    // A file without the PDF marker in its first 256 bytes counts as one page and never reaches
    // the worker.
    if (!file.read(256).contains("%PDF-"))
        return {1, {}};
    file.close();
    const std::optional<pdfworker::PdfWorker::Document> document = m_worker.open(path);
    if (!document)
        return {0, QStringLiteral("file cannot be opened as a PDF: %1").arg(path)};
    return {document->pageCount, {}};
}

FilePages::Count FilePages::count(const QString &absolutePath)
{
    const std::optional<pdfworker::FileStamp> stamp = pdfworker::regularFileStamp(absolutePath);
    if (!stamp)
        return {0, QStringLiteral("file does not exist: %1").arg(absolutePath)};
    const auto known = m_known.constFind(absolutePath);
    if (known != m_known.cend() && known->stamp == *stamp)
        return known->count;
    const Count count = countPages(absolutePath);
    m_known.insert(absolutePath, Known{*stamp, count});
    return count;
}

} // namespace standin
