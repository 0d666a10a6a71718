/*
 * Takes one stat of the path and gives its size, modification and status-change times in
 * nanoseconds, and its inode, or nothing when stat fails or the path is not a regular file.
 */
#include "pdfworker/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace pdfworker {

namespace {

qint64 nanoseconds(const struct timespec &time)
{
    // 2 seconds and 500 nanoseconds give 2,000,000,500; widening tv_sec first keeps the product
    // from overflowing.
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

std::optional<FileStamp> regularFileStamp(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStamp{qint64(status.st_size), nanoseconds(status.st_mtim),
                     nanoseconds(status.st_ctim), quint64(status.st_ino)};
}

} // namespace pdfworker
