#pragma once

#include "pdfworker/FileStamp.h"
#include "pdfworker/PdfWorker.h"

#include <QHash>
#include <QString>

namespace standin {

// The number of pages a placed file offers: a PDF its page count, any other file one page
// (EPS files and pictures place as one page). Counts are kept while the file stays unchanged.
// PDF files are read by a worker process, so a file that makes the PDF library spin fails
// this count after the worker's time limit and leaves the stand-in running.
class FilePages {
public:
    FilePages();
    ~FilePages();
    FilePages(const FilePages &) = delete;
    FilePages &operator=(const FilePages &) = delete;

    struct Count {
        int pages = 0;   // 0 when the file cannot be placed
        QString failure; // why not
    };

    [[nodiscard]] Count count(const QString &absolutePath);

    [[nodiscard]] pdfworker::PdfWorker &worker() { return m_worker; }

private:
    [[nodiscard]] Count countPages(const QString &path);

    struct Known {
        pdfworker::FileStamp stamp;
        Count count;
    };
    QHash<QString, Known> m_known;
    pdfworker::PdfWorker m_worker;
};

} // namespace standin
