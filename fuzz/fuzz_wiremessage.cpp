// The lines the InDesign stand-in receives: script calls, Apple events and model requests.

#include "fuzz/FuzzTarget.h"
#include "standin/WireMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const standin::Message message = standin::parseMessage(fuzz::bytes(data, size));
    // What the stand-in writes next from a message: its journal line and its answer.
    if (const auto *malformed = std::get_if<standin::MalformedMessage>(&message))
        static_cast<void>(standin::errorLine(malformed->error));
    else if (const auto *script = std::get_if<standin::ScriptMessage>(&message))
        static_cast<void>(standin::jsonParameters(script->parameters));
    return 0;
}
