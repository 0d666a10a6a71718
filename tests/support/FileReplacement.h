#pragma once

// Replacing a file as copying with the time kept does (cp -p, rsync -t, touch -r): the same
// size and modification time, other content.

#include <QByteArray>
#include <QString>

namespace filereplacement {

enum class Way {
    InPlace,  // rewritten: same inode
    ByRename, // written beside and renamed over it: another inode
};

// Puts bytes, of the file's own length, in the file at path and gives it back its modification
// time. Returns once its status-change time differs from before, which the kernel's coarse
// clock may take a tick to show. False (with a warning) when that cannot be done.
[[nodiscard]] bool replaceKeepingTime(const QString &path, const QByteArray &bytes, Way way);

} // namespace filereplacement
