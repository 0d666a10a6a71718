#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace standin {

// The journal: one JSON object a line, written through at once so that a reader sees every
// call as soon as it has been answered. It only ever holds whole lines: a line that cannot be
// written whole (disk full, file-size limit) is taken back.
class Journal {
public:
    // An empty path keeps no journal.
    [[nodiscard]] bool open(const QString &path, QString *error);
    // False, with error set, when the line could not be written; the first such failure is
    // also told on stderr.
    [[nodiscard]] bool write(const QByteArray &line, QString *error);

private:
    QFile m_file;
    // Where the last whole line ends.
    qint64 m_end = 0;
    bool m_toldFailure = false;
};

} // namespace standin
