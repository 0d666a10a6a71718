// EPS previews: the header of a DOS EPS binary file, its TIFF section, and the hexadecimal
// bitmap of EPSI PostScript.

#include "fuzz/FuzzTarget.h"
#include "platform/EpsPreview.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView file = fuzz::bytes(data, size);
    if (const auto header = platform::readDosEpsHeader(file, file.size())) {
        for (const platform::FileSection &section : {header->postScript, header->tiff})
            fuzz::expect(section.length == 0 || (section.offset >= 0 && section.length > 0 &&
                                                 section.offset + section.length <= file.size()),
                         "a DOS EPS section lies inside the file");
    }
    const QImage preview = platform::epsPreview(file);
    fuzz::expect(qint64(preview.width()) * preview.height() <= platform::MaximumPreviewPixels,
                 "a preview stays within the size limit");
    return 0;
}
