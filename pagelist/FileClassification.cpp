/*
 * Reads at most the first HeadLength bytes of a regular file and sorts it by the text markers
 * found there, with the Mac file type as a last test for EPS; a second entry point checks the
 * markers only. classifyFile and fileHasDocumentMarker both go through readHead, so a file that
 * cannot be read gives no kind or no document. It also turns a movie duration into a page count.
 */
#include "pagelist/FileClassification.h"

#include "platform/MacFile.h"
#include "platform/Movie.h"
#include "platform/TextNumber.h"

#include <QFile>
#include <QFileInfo>

namespace PDFAnalyze {

namespace {

constexpr QByteArrayView PdfMarker("%PDF-");
constexpr QByteArrayView PostScriptMarker("%!PS-");
constexpr QByteArrayView EpsFileType("EPSF");

// The cut matters when a caller passes a longer head: in a 1000-byte buffer, "%PDF-" at byte 300
// is not seen.
QByteArrayView firstBytes(QByteArrayView head)
{
    return head.first(std::min(head.size(), HeadLength));
}

} // namespace

std::optional<QByteArray> readHead(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isReadable())
        return std::nullopt;
    // A named pipe or a device would block the read; a folder has no bytes.
    if (!info.isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A short file gives fewer bytes, and an empty file an empty head, which classify() can only
    // call EPS through its file type or Other.
    return file.read(HeadLength);
}

FileKind classify(QByteArrayView head, const std::function<QByteArray()> &macFileType)
{
    const QByteArrayView bytes = firstBytes(head);
    if (bytes.contains(PdfMarker))
        return FileKind::Pdf;
    // Because of the short-circuit, macFileType is called only when no PostScript marker was
    // found.
    if (bytes.contains(PostScriptMarker) || macFileType() == EpsFileType)
        return FileKind::Eps;
    return FileKind::Other;
}

bool hasDocumentMarker(QByteArrayView head)
{
    const QByteArrayView bytes = firstBytes(head);
    return bytes.contains(PdfMarker) || bytes.contains(PostScriptMarker);
}

std::optional<FileKind> classifyFile(const QString &path)
{
    const auto head = readHead(path);
    if (!head)
        return std::nullopt;
    // The lambda holds path by reference, which is sound because classify calls it before
    // returning.
    return classify(*head, [&path] { return platform::macFileType(path); });
}

bool fileHasDocumentMarker(const QString &path)
{
    const auto head = readHead(path);
    return head && hasDocumentMarker(*head);
}

std::int32_t pageCountFromDuration(double duration)
{
    // With 0.125 seconds a page, a duration of 1.5 gives 12 pages.
    return textnumber::toInt32(duration / platform::MovieSecondsPerPage);
}

} // namespace PDFAnalyze
