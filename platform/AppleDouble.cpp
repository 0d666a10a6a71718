/*
 * Finds an entry in an AppleDouble header by walking its fixed-size descriptor table, and takes
 * the file type out of a Finder info entry. Every read is bounds-checked against the bytes given
 * before any descriptor is touched.
 */
#include "platform/AppleDouble.h"

#include "platform/BigEndian.h"

namespace appledouble {

std::optional<EntryLocation> findEntry(QByteArrayView head, qint64 fileSize, std::uint32_t entryId)
{
    if (head.size() < FixedHeaderSize || bigendian::u32(head, 0) != Magic ||
        bigendian::u32(head, 4) != Version)
        return std::nullopt;
    const qsizetype count = bigendian::u16(head, 24);
    // With 3 entries the descriptors end at 26 + 3 * 12 = 62, so the view must hold at least 62
    // bytes before any descriptor is read.
    if (FixedHeaderSize + count * EntryDescriptorSize > head.size())
        return std::nullopt;
    for (qsizetype i = 0; i < count; ++i) {
        // Each descriptor holds three big-endian 32-bit words: entry id, offset and length.
        const qsizetype at = FixedHeaderSize + i * EntryDescriptorSize;
        if (bigendian::u32(head, at) != entryId)
            continue;
        const EntryLocation entry{bigendian::u32(head, at + 4), bigendian::u32(head, at + 8)};
        // The fields are qint64, so adding two 32-bit values cannot wrap before the comparison.
        if (entry.offset + entry.length > fileSize)
            return std::nullopt;
        return entry;
    }
    return std::nullopt;
}

QByteArray fileTypeFromFinderInfo(QByteArrayView finderInfo)
{
    if (finderInfo.size() < 4)
        return {};
    const QByteArrayView type = finderInfo.first(4);
    if (type == QByteArrayView("\0\0\0\0", 4))
        return {};
    return type.toByteArray();
}

} // namespace appledouble
