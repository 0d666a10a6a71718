#include "pdfworker/PdfDocumentCache.h"

#include "pdfworker/FileStamp.h"

#include <QPdfDocument>

#include <optional>

namespace pdfworker {

namespace {

// The library takes the count in the page tree's root on trust, and a damaged tree may claim
// far more pages than it holds. It finds a page by walking the tree in order, so the last page
// loads only when the tree holds as many as it claims. The walk reads each page object once
// (a few microseconds a page), which later pages then do not pay.
bool holdsEveryPage(const QPdfDocument &document)
{
    return document.pageCount() >= 1 && document.pagePointSize(document.pageCount() - 1).isValid();
}

} // namespace

struct PdfDocumentCache::Entry {
    QString path;
    FileStamp stamp;
    std::unique_ptr<QPdfDocument> document;
};

PdfDocumentCache::PdfDocumentCache() = default;
PdfDocumentCache::~PdfDocumentCache() = default;

QPdfDocument *PdfDocumentCache::document(const QString &path)
{
    const std::optional<FileStamp> stamp = regularFileStamp(path);
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
        if (entry->path != path)
            continue;
        if (stamp && entry->stamp == *stamp) {
            m_entries.splice(m_entries.begin(), m_entries, entry);
            return m_entries.front().document.get();
        }
        m_entries.erase(entry);
        break;
    }
    if (!stamp)
        return nullptr;
    auto document = std::make_unique<QPdfDocument>();
    if (document->load(path) != QPdfDocument::Error::None ||
        document->status() != QPdfDocument::Status::Ready || !holdsEveryPage(*document))
        return nullptr;
    m_entries.push_front(Entry{path, *stamp, std::move(document)});
    qint64 bytes = 0;
    int kept = 0;
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        const bool fits = kept < MaximumDocuments && bytes + entry->stamp.size <= MaximumBytes;
        if (kept > 0 && !fits) {
            entry = m_entries.erase(entry);
            continue;
        }
        bytes += entry->stamp.size;
        ++kept;
        ++entry;
    }
    return m_entries.front().document.get();
}

void PdfDocumentCache::dropOldest()
{
    if (!m_entries.empty())
        m_entries.pop_back();
}

} // namespace pdfworker
