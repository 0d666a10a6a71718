// The reply line the program reads back from InDesign (or its stand-in) after a script call or
// an Apple event.

#include "fuzz/FuzzTarget.h"
#include "platform/ScriptWire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static_cast<void>(scriptwire::decodeReply(fuzz::bytes(data, size)));
    return 0;
}
