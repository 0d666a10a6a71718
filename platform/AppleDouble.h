#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>

// The AppleDouble header file (RFC 1740), the form in which a Mac file's Finder info and
// resource fork travel on volumes that have no place for them.
namespace appledouble {

inline constexpr std::uint32_t Magic = 0x00051607;
inline constexpr std::uint32_t Version = 0x00020000;
inline constexpr std::uint32_t ResourceForkId = 2;
inline constexpr std::uint32_t FinderInfoId = 9;

// Magic, version, filler and entry count come before the entry descriptors.
inline constexpr qsizetype FixedHeaderSize = 26;
inline constexpr qsizetype EntryDescriptorSize = 12;
// Enough of the file to hold the fixed header and every descriptor the count can announce.
inline constexpr qsizetype LargestHeaderSize = FixedHeaderSize + 0xFFFF * EntryDescriptorSize;

struct EntryLocation {
    qint64 offset = 0;
    qint64 length = 0;
};

// Where the first entry with the given id lies, given the start of the file (at least its
// header and descriptors) and the size of the whole file. No entry when the header is not an
// AppleDouble version 2 header, its descriptors run past the bytes given, or that entry
// reaches past the end of the file.
[[nodiscard]] std::optional<EntryLocation> findEntry(QByteArrayView head, qint64 fileSize,
                                                     std::uint32_t entryId);

// The file type held in the first four bytes of a Finder info entry; empty when the entry is
// shorter or the type is all zero bytes (no type).
[[nodiscard]] QByteArray fileTypeFromFinderInfo(QByteArrayView finderInfo);

} // namespace appledouble
