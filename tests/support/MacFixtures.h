/*
 * Builds byte images of Mac metadata in big-endian order and writes them to disk: AppleDouble
 * files with their entry descriptors, and classic resource forks with a data area and a resource
 * map. The big-endian helpers underlie every layout. Offsets are worked out as pieces are
 * appended, so entries and resources land in the order they are given.
 */
#pragma once

// Builders of Mac metadata for tests: AppleDouble companions and classic resource forks.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdint>

namespace macfixtures {

// Appends the low size bytes of value, most significant first: 0x1234 with size 3 appends 00 12
// 34. Bytes above size are dropped.
inline void appendBigEndian(QByteArray &bytes, std::uint64_t value, int size)
{
    for (int i = size - 1; i >= 0; --i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

inline QByteArray bigEndian16(std::uint16_t value)
{
    QByteArray bytes;
    appendBigEndian(bytes, value, 2);
    return bytes;
}

inline QByteArray bigEndian32(std::uint32_t value)
{
    QByteArray bytes;
    appendBigEndian(bytes, value, 4);
    return bytes;
}

struct AppleDoubleEntry {
    std::uint32_t id = 0;
    QByteArray data;
};

// An AppleDouble version 2 header file whose entries follow the descriptors in order.
inline QByteArray appleDouble(const QList<AppleDoubleEntry> &entries)
{
    // Magic number, version, sixteen filler bytes and the entry count: 26 bytes before the
    // descriptors.
    QByteArray bytes = bigEndian32(0x00051607) + bigEndian32(0x00020000) + QByteArray(16, '\0') +
                       bigEndian16(std::uint16_t(entries.size()));
    // Each descriptor takes 12 bytes (id, offset, length), so with two entries the first data
    // starts at 26 + 24 = 50.
    std::uint32_t offset = std::uint32_t(26 + 12 * entries.size());
    for (const AppleDoubleEntry &entry : entries) {
        bytes += bigEndian32(entry.id) + bigEndian32(offset) + bigEndian32(entry.data.size());
        offset += entry.data.size();
    }
    for (const AppleDoubleEntry &entry : entries)
        bytes += entry.data;
    return bytes;
}

// A Finder info entry: type, creator, and the rest zero.
inline QByteArray finderInfo(const QByteArray &type, const QByteArray &creator = "????")
{
    // 32 bytes when type and creator are four bytes each.
    return type + creator + QByteArray(24, '\0');
}

struct Resource {
    std::int16_t id = 0;
    QByteArray data;
};

struct ResourceType {
    QByteArray type;
    QList<Resource> resources;
};

// A classic resource fork laid out as the Resource Manager writes it: header, data, map.
inline QByteArray resourceFork(const QList<ResourceType> &types)
{
    QByteArray data;
    // Counts in the map are stored minus one, here for the types and below for each type's
    // resources.
    QByteArray typeList = bigEndian16(std::uint16_t(types.size() - 1));
    QByteArray referenceLists;
    // Reference list offsets count from the start of the type list, which holds the count and
    // eight bytes per type, so the first list begins right after it.
    const int typeListSize = 2 + 8 * int(types.size());
    for (const ResourceType &type : types) {
        typeList += type.type + bigEndian16(std::uint16_t(type.resources.size() - 1)) +
                    bigEndian16(std::uint16_t(typeListSize + referenceLists.size()));
        for (const Resource &resource : type.resources) {
            // Each reference is 12 bytes: id, 0xFFFF for no name, an attribute byte, a 3-byte
            // offset into the data area, and four zero bytes.
            referenceLists += bigEndian16(std::uint16_t(resource.id)) + bigEndian16(0xFFFF);
            referenceLists.append('\0');
            appendBigEndian(referenceLists, std::uint32_t(data.size()), 3);
            referenceLists += bigEndian32(0);
            // Each resource's data is preceded by its 4-byte length.
            data += bigEndian32(resource.data.size()) + resource.data;
        }
    }
    // The 16-byte header is padded with zeros up to 256, where data begins.
    const std::uint32_t dataOffset = 256;
    const std::uint32_t mapOffset = dataOffset + data.size();
    // 16 + 4 + 2 + 2 + 2 bytes, then the name list offset below: 28 bytes, matching the type list
    // offset stored here.
    QByteArray map =
        QByteArray(16, '\0') + bigEndian32(0) + bigEndian16(0) + bigEndian16(0) + bigEndian16(28);
    // The name list follows the reference lists and stays empty.
    const int nameListOffset = 28 + int(typeList.size() + referenceLists.size());
    map += bigEndian16(std::uint16_t(nameListOffset)) + typeList + referenceLists;
    const QByteArray header = bigEndian32(dataOffset) + bigEndian32(mapOffset) +
                              bigEndian32(data.size()) + bigEndian32(map.size());
    return header + QByteArray(dataOffset - 16, '\0') + data + map;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // False when the file cannot be opened or not every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace macfixtures
