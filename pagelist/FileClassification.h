#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// How the page-list intake and the open-document road tell PDF and EPS files apart.
namespace PDFAnalyze {

// Only the first this many bytes of a file are looked at.
inline constexpr qsizetype HeadLength = 256;

enum class FileKind { Pdf, Eps, Other };

// Up to the first HeadLength bytes of the file; none when it is missing, unreadable, not a
// regular file or cannot be opened.
[[nodiscard]] std::optional<QByteArray> readHead(const QString &path);

// "%PDF-" in the head makes a PDF; else "%!PS-" in it, or else the Mac file type "EPSF", makes
// an EPS. The file type is asked for only when neither text is found. Bytes after the first
// HeadLength are not looked at.
[[nodiscard]] FileKind classify(QByteArrayView head,
                                const std::function<QByteArray()> &macFileType);

// The content rule of the open-document road: "%PDF-" or "%!PS-" in the head; the file
// type plays no part.
[[nodiscard]] bool hasDocumentMarker(QByteArrayView head);

// The kind of the file at path (its Mac type read from its companion when needed); none when
// readHead() gives nothing, so the intake skips the file without a message.
[[nodiscard]] std::optional<FileKind> classifyFile(const QString &path);

// The file check of the open-document road: false for a file that is missing, unreadable or
// cannot be opened, else hasDocumentMarker() of its head.
[[nodiscard]] bool fileHasDocumentMarker(const QString &path);

// A PDF's page count from its movie's duration: duration / 0.125 as a 32-bit integer.
[[nodiscard]] std::int32_t pageCountFromDuration(double duration);

} // namespace PDFAnalyze
