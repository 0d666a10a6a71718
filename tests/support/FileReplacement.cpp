/*
 * Overwrites a file with bytes of the same length and then restores its modification time, so that
 * size and mtime equal the old ones and only the status-change time shows the change. The bytes go
 * either into the file itself or into a sibling .new file that is renamed over it. The code then
 * polls for up to two seconds until the status-change time differs from before, setting the mtime
 * again after each millisecond.
 */
#include "tests/support/FileReplacement.h"

#include "pdfworker/FileStamp.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QtDebug>

#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

namespace filereplacement {

namespace {

bool setModified(const QString &path, qint64 modifiedNs)
{
    // Splits nanoseconds since the epoch: 1500000000250000000 gives 1500000000 s and 250000000 ns.
    // Both the access time and the modification time get this value.
    const struct timespec time = {time_t(modifiedNs / 1'000'000'000),
                                  long(modifiedNs % 1'000'000'000)};
    const struct timespec times[2] = {time, time};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

bool replaceKeepingTime(const QString &path, const QByteArray &bytes, Way way)
{
    const std::optional<pdfworker::FileStamp> before = pdfworker::regularFileStamp(path);
    // Equal size is a precondition, so the new bytes leave the size in the stamp unchanged.
    if (!before || before->size != bytes.size()) {
        qWarning("%s is no regular file of %lld bytes", qPrintable(path),
                 static_cast<long long>(bytes.size()));
        return false;
    }
    // Renaming over path puts a new inode in place of the old one, while InPlace keeps the same
    // inode.
    const QString target = way == Way::InPlace ? path : path + QStringLiteral(".new");
    if (!write(target, bytes) || !setModified(target, before->modifiedNs) ||
        (way == Way::ByRename && std::rename(QFile::encodeName(target).constData(),
                                             QFile::encodeName(path).constData()) != 0)) {
        qWarning("cannot replace %s", qPrintable(path));
        return false;
    }
    const QDeadlineTimer deadline(2000);
    for (;;) {
        const std::optional<pdfworker::FileStamp> after = pdfworker::regularFileStamp(path);
        if (after && after->changedNs != before->changedNs)
            return after->size == before->size && after->modifiedNs == before->modifiedNs;
        if (deadline.hasExpired()) {
            qWarning("the status-change time of %s does not move", qPrintable(path));
            return false;
        }
        // Setting the time again, a tick later, moves the status-change time.
        QThread::msleep(1);
        if (!setModified(path, before->modifiedNs))
            return false;
    }
}

} // namespace filereplacement
