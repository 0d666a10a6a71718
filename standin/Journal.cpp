/*
 * Appends lines to the journal with raw writes on the file's descriptor and remembers where the
 * last whole line ends, so that a failed write can be cut back to that point.
 */
#include "standin/Journal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <unistd.h>

namespace standin {

bool Journal::open(const QString &path, QString *error)
{
    if (path.isEmpty())
        return true;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        *error = QStringLiteral("cannot write the journal %1: %2").arg(path, m_file.errorString());
        return false;
    }
    return true;
}

bool Journal::write(const QByteArray &line, QString *error)
{
    if (!m_file.isOpen())
        return true;
    const QByteArray whole = line + '\n';
    const int fd = m_file.handle();
    qsizetype written = 0;
    while (written < whole.size()) {
        const ssize_t result = ::write(fd, whole.constData() + written, whole.size() - written);
        // A write cut short by a signal is tried again; any other failure, or a write of nothing,
        // stops the loop.
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            break;
        written += result;
    }
    if (written == whole.size()) {
        m_end += written;
        return true;
    }
    *error = QStringLiteral("cannot write the journal %1: %2")
                 .arg(m_file.fileName(), QString::fromLocal8Bit(std::strerror(errno)));
    // Truncating to m_end and seeking there removes a partly written line, so the file keeps only
    // whole lines and the next line follows the last whole one.
    if (written == 0) {
        *error += QStringLiteral("; nothing of the line was written");
    } else if (::ftruncate(fd, m_end) == 0 && ::lseek(fd, m_end, SEEK_SET) == m_end) {
        // The next line starts a line.
        *error += QStringLiteral("; the part of the line written was taken back");
    } else {
        *error += QStringLiteral("; it now ends in part of a line");
    }
    // std::exchange sets the flag and returns its old value, so only the first failure reaches
    // stderr.
    if (!std::exchange(m_toldFailure, true))
        std::fprintf(stderr, "indesign-standin: %s\n", qPrintable(*error));
    return false;
}

} // namespace standin
