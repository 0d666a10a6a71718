// Classic Mac resource forks: the map that leads to a Mac EPS file's preview picture.

#include "fuzz/FuzzTarget.h"
#include "platform/MacFile.h"
#include "platform/ResourceFork.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView fork = fuzz::bytes(data, size);
    const resourcefork::Lookup picture =
        resourcefork::findResource(fork, "PICT", platform::PreviewPictureId);
    fuzz::expect(picture.status == resourcefork::LookupStatus::Found || picture.data.isEmpty(),
                 "only a resource found has data");
    fuzz::expect(picture.data.size() <= fork.size(), "a resource lies inside its fork");
    return 0;
}
