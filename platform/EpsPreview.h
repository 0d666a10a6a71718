#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

// The preview pictures that EPS files carry for programs that cannot run PostScript: the TIFF
// section of a DOS EPS binary file and the hexadecimal bitmap of an EPSI file.
namespace platform {

inline constexpr std::uint32_t DosEpsMagic = 0xC6D3D0C5; // the bytes C5 D0 D3 C6
inline constexpr qsizetype DosEpsHeaderSize = 30;
// Previews larger than this many pixels are refused rather than allocated.
inline constexpr qint64 MaximumPreviewPixels = 64 * 1024 * 1024;

struct FileSection {
    qint64 offset = 0;
    qint64 length = 0;
};

// The sections of a DOS EPS binary file, each checked to lie inside the file; a section the
// header leaves out, or one that reaches past the end, has length 0.
struct DosEpsHeader {
    FileSection postScript;
    FileSection tiff;
};

[[nodiscard]] bool isDosEps(QByteArrayView head);
// None when the bytes do not begin with a DOS EPS header.
[[nodiscard]] std::optional<DosEpsHeader> readDosEpsHeader(QByteArrayView head, qint64 fileSize);

// A TIFF image decoded by Qt's TIFF plugin; null when it does not decode.
[[nodiscard]] QImage decodeTiff(const QByteArray &tiff);

// The "%%BeginPreview: width height depth lines" bitmap of EPSI PostScript as a grey image,
// first row at the top, set bits black; null when there is none or it is malformed or short.
[[nodiscard]] QImage epsiPreview(QByteArrayView postScript);

// The preview of a whole EPS file held in memory: the TIFF section of a DOS EPS file, else
// the EPSI bitmap of its PostScript.
[[nodiscard]] QImage epsPreview(QByteArrayView file);

// For a file that is an EPS file (a DOS EPS header, or PostScript beginning "%!"), its
// preview picture, null when it carries none; for any other file, no answer.
[[nodiscard]] std::optional<QImage> loadEpsPreview(const QString &path);

} // namespace platform
