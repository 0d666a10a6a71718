// AppleDouble companions ("._name"): the file type and the resource fork of a Mac file, read
// as platform/MacFile reads them.

#include "fuzz/FuzzTarget.h"
#include "platform/AppleDouble.h"
#include "platform/MacFile.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView companion = fuzz::bytes(data, size);
    // The entry search reads only the first LargestHeaderSize bytes, but it is given the whole
    // size so it can check entries against the full file.
    const QByteArrayView head =
        companion.first(std::min(companion.size(), appledouble::LargestHeaderSize));
    // These are the two entries MacFile reads; an entry that is absent is skipped.
    for (const std::uint32_t id : {appledouble::FinderInfoId, appledouble::ResourceForkId}) {
        const auto entry = appledouble::findEntry(head, companion.size(), id);
        if (!entry)
            continue;
        fuzz::expect(entry->offset >= 0 && entry->length >= 0 &&
                         entry->offset + entry->length <= companion.size(),
                     "an entry found lies inside the file");
        // This slice stays within the file only because of the promise checked just above.
        const QByteArrayView bytes = companion.sliced(entry->offset, entry->length);
        if (id == appledouble::FinderInfoId) {
            const QByteArray type = appledouble::fileTypeFromFinderInfo(bytes);
            fuzz::expect(type.isEmpty() || type.size() == 4, "a file type has four bytes");
        } else {
            // The fork is searched for the PICT resource with the preview id, as it is for a Mac
            // EPS file.
            const resourcefork::Lookup picture =
                resourcefork::findResource(bytes, "PICT", platform::PreviewPictureId);
            fuzz::expect(picture.data.size() <= bytes.size(), "a resource lies inside its fork");
        }
    }
    return 0;
}
