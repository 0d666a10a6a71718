#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace standin {

// The journal: one JSON object a line, written through at once so that a reader sees every
// call as soon as it has been answered.
class Journal {
public:
    // An empty path keeps no journal.
    [[nodiscard]] bool open(const QString &path, QString *error);
    void write(const QByteArray &line);

private:
    QFile m_file;
};

} // namespace standin
