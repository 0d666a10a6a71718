// The head of a file dropped on the page list or opened from the desktop: PDF, EPS or other.

#include "fuzz/FuzzTarget.h"
#include "pagelist/FileClassification.h"

using PDFAnalyze::FileKind;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView head = fuzz::bytes(data, size);
    bool typeAsked = false;
    const FileKind kind = PDFAnalyze::classify(head, [&typeAsked] {
        typeAsked = true;
        return QByteArray("EPSF");
    });
    const bool marked = PDFAnalyze::hasDocumentMarker(head);
    fuzz::expect(typeAsked != marked, "the file type is asked for only without a marker");
    fuzz::expect(kind != FileKind::Other, "a file of type EPSF is an EPS file");
    fuzz::expect(PDFAnalyze::classify(head, [] { return QByteArray(); }) != FileKind::Other ||
                     !marked,
                 "a marked file is a PDF or an EPS file");
    return 0;
}
