// The line in which a second launch of the program hands its documents to the running one.

#include "fuzz/FuzzTarget.h"
#include "platform/DocumentHandOver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static_cast<void>(handover::decodeDocuments(fuzz::bytes(data, size).toByteArray()));
    return 0;
}
