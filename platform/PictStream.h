#pragma once

#include <QByteArrayView>

#include <cstdint>

namespace platform::pict {

// A QuickDraw rectangle: top, left, bottom, right, in that order on disk.
struct Rect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    [[nodiscard]] int width() const { return right - left; }
    [[nodiscard]] int height() const { return bottom - top; }
    [[nodiscard]] bool isEmpty() const { return width() <= 0 || height() <= 0; }
};

// Big-endian reader over the bytes of a picture. Reading past the end never touches memory
// beyond the data: it marks the stream failed and answers zeros, so a parser can read a whole
// record and look at ok() once.
class PictStream {
public:
    explicit PictStream(QByteArrayView data, qsizetype pos = 0) : m_data(data), m_pos(pos)
    {
        if (pos < 0 || pos > data.size())
            fail();
    }

    [[nodiscard]] bool ok() const { return !m_failed; }
    void fail() { m_failed = true; }
    [[nodiscard]] qsizetype pos() const { return m_pos; }
    [[nodiscard]] qsizetype remaining() const { return m_failed ? 0 : m_data.size() - m_pos; }

    std::uint8_t u8()
    {
        if (!need(1))
            return 0;
        return static_cast<std::uint8_t>(m_data[m_pos++]);
    }
    std::uint16_t u16()
    {
        const std::uint16_t high = u8();
        return static_cast<std::uint16_t>((high << 8) | u8());
    }
    std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32()
    {
        const std::uint32_t high = u16();
        return (high << 16) | u16();
    }
    Rect rect()
    {
        Rect r;
        r.top = s16();
        r.left = s16();
        r.bottom = s16();
        r.right = s16();
        return r;
    }

    // The next count bytes, or an empty view (and a failed stream) when fewer remain.
    QByteArrayView take(std::int64_t count)
    {
        if (!need(count))
            return {};
        const QByteArrayView bytes = m_data.sliced(m_pos, qsizetype(count));
        m_pos += qsizetype(count);
        return bytes;
    }
    bool skip(std::int64_t count) { return need(count) && (m_pos += qsizetype(count), true); }

    // Version 2 pictures keep every opcode on an even offset.
    void alignEven()
    {
        if (m_pos % 2 != 0)
            skip(1);
    }

private:
    bool need(std::int64_t count)
    {
        if (m_failed || count < 0 || count > m_data.size() - m_pos) {
            m_failed = true;
            return false;
        }
        return true;
    }

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

} // namespace platform::pict
