/*
 * Reads a file's Mac file type and resource fork from its AppleDouble companion, and looks up a
 * picture resource in that fork. readCompanionEntry does the reading for each of them: it opens
 * the companion, finds the entry in the header, seeks to it and reads it up to a cap.
 */
#include "platform/MacFile.h"

#include "platform/AppleDouble.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

// Reads one entry of the file's companion, at most maximumLength bytes of it.
std::optional<QByteArray> readCompanionEntry(const QString &path, std::uint32_t entryId,
                                             qint64 maximumLength)
{
    const QString companionPath = appleDoubleCompanionPath(path);
    // Only a regular file: a named pipe would block the read.
    if (!QFileInfo(companionPath).isFile())
        return std::nullopt;
    QFile companion(companionPath);
    if (!companion.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only as much as the largest header can take is read, or the whole companion when it is
    // shorter.
    const QByteArray head =
        companion.read(std::min(companion.size(), qint64(appledouble::LargestHeaderSize)));
    const auto entry = appledouble::findEntry(head, companion.size(), entryId);
    if (!entry || !companion.seek(entry->offset))
        return std::nullopt;
    const QByteArray bytes = companion.read(std::min(entry->length, maximumLength));
    // A short read, such as a companion cut off before the entry ends, gives no value rather than
    // partial bytes.
    if (bytes.size() != std::min(entry->length, maximumLength))
        return std::nullopt;
    return bytes;
}

} // namespace

QString appleDoubleCompanionPath(const QString &path)
{
    const QFileInfo info(path);
    // For example "/docs/a.eps" gives "/docs/._a.eps".
    return info.absolutePath() + QStringLiteral("/._") + info.fileName();
}

QByteArray macFileType(const QString &path)
{
    const auto finderInfo = readCompanionEntry(path, appledouble::FinderInfoId, 4);
    if (!finderInfo)
        return {};
    return appledouble::fileTypeFromFinderInfo(*finderInfo);
}

std::optional<QByteArray> macResourceFork(const QString &path)
{
    // One byte over the limit is asked for, so that a fork larger than the limit can be told from
    // one exactly at it.
    auto fork = readCompanionEntry(path, appledouble::ResourceForkId, MaximumResourceForkSize + 1);
    if (!fork || fork->isEmpty() || fork->size() > MaximumResourceForkSize)
        return std::nullopt;
    return fork;
}

resourcefork::Lookup macPictureResource(const QString &path, std::int16_t id)
{
    const auto fork = macResourceFork(path);
    // A fork that is missing, empty or too large is reported as Unreadable.
    if (!fork)
        return {resourcefork::LookupStatus::Unreadable, {}};
    return resourcefork::findResource(*fork, "PICT", id);
}

} // namespace platform
