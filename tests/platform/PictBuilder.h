#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>

#include <cstdint>

// Writes QuickDraw pictures byte by byte, for tests that need records no writer at hand makes.
class PictBuilder {
public:
    struct Rect {
        int top, left, bottom, right;
    };

    // Starts a picture of version 1 or 2 with the given frame; version 2 pictures get the
    // header opcode, the extended one when a native-resolution rectangle is given.
    // fileHeader puts the 512-byte header of a PICT file in front.
    PictBuilder(int version, Rect frame, bool fileHeader = false, const Rect *native = nullptr)
        : m_version(version)
    {
        if (fileHeader)
            m_bytes.fill('\0', 512);
        m_start = m_bytes.size();
        u16(0);
        rect(frame);
        if (version == 1) {
            u8(0x11);
            u8(0x01);
        } else {
            u16(0x0011);
            u16(0x02FF);
            op(0x0C00);
            if (native) {
                u16(0xFFFE).u16(0).u32(0x00900000).u32(0x00900000).rect(*native).u32(0);
            } else {
                u16(0xFFFF).u16(0xFFFF);
                zeros(20);
            }
        }
    }

    PictBuilder &u8(int value)
    {
        m_bytes.append(char(value & 0xFF));
        return *this;
    }
    PictBuilder &u16(int value) { return u8(value >> 8).u8(value); }
    PictBuilder &u32(std::uint32_t value) { return u16(int(value >> 16)).u16(int(value & 0xFFFF)); }
    PictBuilder &rect(Rect r) { return u16(r.top).u16(r.left).u16(r.bottom).u16(r.right); }
    PictBuilder &bytes(const QByteArray &data)
    {
        m_bytes.append(data);
        return *this;
    }
    PictBuilder &zeros(int count) { return bytes(QByteArray(count, '\0')); }

    // An opcode: one byte in version 1, an aligned word in version 2.
    PictBuilder &op(int opcode)
    {
        if (m_version == 1)
            return u8(opcode);
        if ((m_bytes.size() - m_start) % 2 != 0)
            u8(0);
        return u16(opcode);
    }

    // The pixel map fields after the bounds (version .. reserved).
    PictBuilder &pixMapFields(int packType, int pixelSize, int cmpCount, int cmpSize)
    {
        u16(0).u16(packType).u32(0).u32(0x00480000).u32(0x00480000);
        u16(pixelSize <= 8 ? 0 : 16).u16(pixelSize).u16(cmpCount).u16(cmpSize);
        return u32(0).u32(0).u32(0);
    }

    // A colour table whose entries carry their own index values.
    PictBuilder &colorTable(const QList<QRgb> &colors, bool byPosition = false)
    {
        u32(0).u16(byPosition ? 0x8000 : 0).u16(int(colors.size()) - 1);
        for (int i = 0; i < colors.size(); ++i) {
            const QRgb c = colors[i];
            u16(byPosition ? 0 : i);
            u16(qRed(c) * 257).u16(qGreen(c) * 257).u16(qBlue(c) * 257);
        }
        return *this;
    }

    // A rectangular region (size word, bounding box).
    PictBuilder &region(Rect box) { return u16(10).rect(box); }

    // A row packed as one literal run per 128 bytes, with its byte count.
    PictBuilder &packedRow(const QByteArray &row, int rowBytes)
    {
        QByteArray packed;
        for (qsizetype i = 0; i < row.size(); i += 128) {
            const QByteArray run = row.mid(i, 128);
            packed.append(char(run.size() - 1));
            packed.append(run);
        }
        if (rowBytes > 250)
            u16(int(packed.size()));
        else
            u8(int(packed.size()));
        return bytes(packed);
    }

    PictBuilder &end() { return op(0x00FF); }

    [[nodiscard]] QByteArray data() const { return m_bytes; }

private:
    int m_version;
    qsizetype m_start = 0;
    QByteArray m_bytes;
};
