#pragma once

#include <QString>

#include <list>
#include <memory>

class QPdfDocument;

namespace pdfworker {

// The PDF documents the worker opened last, so that paging through one file does not reopen
// it. A document is known by its path and its FileStamp: a changed file is opened afresh.
// The cache keeps at most MaximumDocuments, and lets go of the oldest while the files
// it holds add up to more than MaximumBytes (the file size stands for the memory a document
// takes); the newest is always kept.
class PdfDocumentCache {
public:
    static constexpr int MaximumDocuments = 8;
    static constexpr qint64 MaximumBytes = 256 * 1024 * 1024;

    PdfDocumentCache();
    ~PdfDocumentCache();
    PdfDocumentCache(const PdfDocumentCache &) = delete;
    PdfDocumentCache &operator=(const PdfDocumentCache &) = delete;

    // The loaded document with at least one page, or nullptr when the path names no regular
    // file, the file does not load, or its page tree claims pages that it does not hold.
    [[nodiscard]] QPdfDocument *document(const QString &path);

    [[nodiscard]] int size() const { return int(m_entries.size()); }
    // Lets go of the document used longest ago, if any.
    void dropOldest();

private:
    struct Entry;
    std::list<Entry> m_entries; // newest first
};

} // namespace pdfworker
