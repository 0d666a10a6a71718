#pragma once

// Files for the preview tests: PDF pages, EPS files with and without preview pictures, and
// Mac EPS files whose preview lives in the resource fork of their AppleDouble companion.

#include "../support/MacFixtures.h"
#include "../support/PdfFixtures.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSizeF>

namespace previewfixtures {

// A PostScript file with an EPSI preview of width × 2 pixels, top row black, bottom white.
inline QByteArray epsi(int width)
{
    const int rowBytes = (width + 7) / 8;
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " + QByteArray::number(width) +
           " 2\n%%BeginPreview: " + QByteArray::number(width) + " 2 1 2\n%" +
           QByteArray(rowBytes * 2, 'F') + "\n%" + QByteArray(rowBytes * 2, '0') +
           "\n%%EndPreview\nshowpage\n%%EOF\n";
}

inline QByteArray postScriptWithoutPreview()
{
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nshowpage\n%%EOF\n";
}

inline QByteArray tiff(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "tiff");
    return buffer.data();
}

inline QByteArray littleEndian32(std::uint32_t value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

// A DOS EPS binary file: the 30-byte header, the PostScript, then the TIFF section. The
// header's TIFF offset can be overridden to point elsewhere.
inline QByteArray dosEps(const QByteArray &postScript, const QByteArray &tiffSection,
                         std::uint32_t tiffOffset = 0)
{
    const std::uint32_t postScriptOffset = 30;
    if (tiffOffset == 0)
        tiffOffset = postScriptOffset + std::uint32_t(postScript.size());
    QByteArray bytes = littleEndian32(0xC6D3D0C5) + littleEndian32(postScriptOffset) +
                       littleEndian32(std::uint32_t(postScript.size())) + littleEndian32(0) +
                       littleEndian32(0) + littleEndian32(tiffOffset) +
                       littleEndian32(std::uint32_t(tiffSection.size()));
    bytes.append(char(0xFF)).append(char(0xFF));
    return bytes + postScript + tiffSection;
}

// A companion that gives the file the type "EPSF" and the given resource fork.
inline QByteArray epsfCompanion(const QByteArray &fork)
{
    return macfixtures::appleDouble({{9, macfixtures::finderInfo("EPSF", "ART5")}, {2, fork}});
}

inline QByteArray pictureFork(std::int16_t id, const QByteArray &picture)
{
    return macfixtures::resourceFork({{"PICT", {{id, picture}}}});
}

// A version 2 PICT header whose frame is width × height and which then ends.
inline QByteArray emptyPict(int width, int height)
{
    QByteArray bytes = macfixtures::bigEndian16(0) + macfixtures::bigEndian16(0) +
                       macfixtures::bigEndian16(0) +
                       macfixtures::bigEndian16(std::uint16_t(height)) +
                       macfixtures::bigEndian16(std::uint16_t(width));
    bytes += macfixtures::bigEndian16(0x0011) + macfixtures::bigEndian16(0x02FF);
    bytes += macfixtures::bigEndian16(0x00FF);
    return bytes;
}

} // namespace previewfixtures
