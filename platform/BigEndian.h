#pragma once

#include <QByteArrayView>

#include <cstdint>

// Reading big-endian fields of Mac file formats. Callers check that the bytes are there.
namespace bigendian {

[[nodiscard]] inline std::uint32_t u8(QByteArrayView data, qsizetype at)
{
    return static_cast<std::uint8_t>(data[at]);
}

[[nodiscard]] inline std::uint32_t u16(QByteArrayView data, qsizetype at)
{
    return (u8(data, at) << 8) | u8(data, at + 1);
}

[[nodiscard]] inline std::uint32_t u24(QByteArrayView data, qsizetype at)
{
    return (u8(data, at) << 16) | u16(data, at + 1);
}

[[nodiscard]] inline std::uint32_t u32(QByteArrayView data, qsizetype at)
{
    return (u16(data, at) << 16) | u16(data, at + 2);
}

} // namespace bigendian
