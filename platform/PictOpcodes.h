#pragma once

#include "platform/PictStream.h"

namespace platform::pict {

// Reads past the data of an opcode that the decoder does not draw, by the lengths QuickDraw
// defines for versions 1 and 2, reserved ranges included. False when the data runs past the
// end of the picture or the opcode is one of the raster opcodes, which the caller reads itself.
[[nodiscard]] bool skipOpcodeData(PictStream &stream, int opcode, bool version2);

} // namespace platform::pict
