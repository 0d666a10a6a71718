#include "pdfworker/PdfDocumentCache.h"

#include <QFile>
#include <QPdfDocument>

#include <optional>

#include <sys/stat.h>

namespace pdfworker {

namespace {

struct FileStamp {
    qint64 size = -1;
    qint64 modifiedNs = 0;
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

// A named pipe or a device would block the reader or never end: only regular files count.
std::optional<FileStamp> regularFileStamp(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStamp{qint64(status.st_size),
                     qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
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
        document->status() != QPdfDocument::Status::Ready || document->pageCount() < 1)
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
