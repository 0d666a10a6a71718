#pragma once

#include <QString>

#include <optional>

namespace pdfworker {

// What tells one state of a file from another. Copying with the time kept (cp -p, rsync -t,
// touch -r, unpacking an archive) can give another file the same size and modification time;
// a file put in place by rename has another inode, and a rewrite moves the status-change time,
// which no user call can set.
struct FileStamp {
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 inode = 0;
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

// The stamp of the regular file at path; nothing when the path names none (a named pipe or a
// device would block its reader or never end).
[[nodiscard]] std::optional<FileStamp> regularFileStamp(const QString &path);

} // namespace pdfworker
