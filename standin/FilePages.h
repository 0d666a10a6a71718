#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

namespace standin {

// The number of pages a placed file offers: a PDF its page count, any other file one page
// (EPS files and pictures place as one page). Counts are kept while the file stays unchanged.
class FilePages {
public:
    struct Count {
        int pages = 0;        // 0 when the file cannot be placed
        QString failure;      // why not
    };

    [[nodiscard]] Count count(const QString &absolutePath);

private:
    struct Known {
        qint64 size = -1;
        QDateTime modified;
        Count count;
    };
    QHash<QString, Known> m_known;
};

} // namespace standin
