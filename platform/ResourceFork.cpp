#include "platform/ResourceFork.h"

#include "platform/BigEndian.h"

namespace resourcefork {

namespace {

constexpr qint64 HeaderSize = 16;
// Header copy, next-map handle, file reference, attributes, type-list and name-list offsets.
constexpr qint64 MapFixedSize = 28;
constexpr qint64 TypeEntrySize = 8;
constexpr qint64 ReferenceSize = 12;

Lookup unreadable()
{
    return {LookupStatus::Unreadable, {}};
}

Lookup absent()
{
    return {LookupStatus::Absent, {}};
}

} // namespace

Lookup findResource(QByteArrayView fork, QByteArrayView type, std::int16_t id)
{
    using bigendian::u16;
    using bigendian::u24;
    using bigendian::u32;

    const qint64 forkSize = fork.size();
    if (forkSize < HeaderSize || type.size() != 4)
        return unreadable();
    const qint64 dataOffset = u32(fork, 0);
    const qint64 mapOffset = u32(fork, 4);
    const qint64 dataLength = u32(fork, 8);
    const qint64 mapLength = u32(fork, 12);
    if (dataOffset + dataLength > forkSize || mapOffset + mapLength > forkSize ||
        mapLength < MapFixedSize)
        return unreadable();
    const QByteArrayView map = fork.sliced(mapOffset, mapLength);
    const QByteArrayView data = fork.sliced(dataOffset, dataLength);

    const qint64 typeListOffset = u16(map, 24);
    if (typeListOffset + 2 > mapLength)
        return unreadable();
    const QByteArrayView typeList = map.sliced(typeListOffset);
    // Counts are stored less one; an empty list stores 0xFFFF.
    const qint64 typeCount = (u16(typeList, 0) + 1) & 0xFFFF;
    if (2 + typeCount * TypeEntrySize > typeList.size())
        return unreadable();

    for (qint64 t = 0; t < typeCount; ++t) {
        const qint64 at = 2 + t * TypeEntrySize;
        if (typeList.sliced(at, 4) != type)
            continue;
        // Only the first entry of a type counts, so a map that repeats a type cannot make
        // the search run over the same references again and again.
        const qint64 referenceCount = u16(typeList, at + 4) + 1;
        const qint64 referenceListOffset = u16(typeList, at + 6);
        if (referenceListOffset + referenceCount * ReferenceSize > typeList.size())
            return unreadable();
        for (qint64 r = 0; r < referenceCount; ++r) {
            const qint64 ref = referenceListOffset + r * ReferenceSize;
            if (static_cast<std::int16_t>(u16(typeList, ref)) != id)
                continue;
            const qint64 start = u24(typeList, ref + 5);
            if (start + 4 > dataLength)
                return absent();
            const qint64 length = u32(data, start);
            if (start + 4 + length > dataLength)
                return absent();
            return {LookupStatus::Found, data.sliced(start + 4, length).toByteArray()};
        }
        return absent();
    }
    return absent();
}

} // namespace resourcefork
