#include "platform/PictOpcodes.h"

#include "platform/PictBits.h"

namespace platform::pict {

namespace {

// Regions and polygons start with their own size, which counts the size word itself.
bool skipSized(PictStream &stream)
{
    const int size = stream.u16();
    return stream.ok() && size >= 10 && stream.skip(size - 2);
}

bool skipWithLength16(PictStream &stream)
{
    return stream.skip(stream.u16());
}

bool skipWithLength32(PictStream &stream)
{
    return stream.skip(stream.u32());
}

// Text opcodes: a fixed part, then a Pascal string.
bool skipText(PictStream &stream, int fixed)
{
    stream.skip(fixed);
    return stream.skip(stream.u8());
}

int fixedLength(int opcode, bool version2)
{
    switch (opcode) {
    case 0x04: // TxFace
        return 1;
    case 0x03: // TxFont
    case 0x05: // TxMode
    case 0x08: // PnMode
    case 0x0D: // TxSize
    case 0x15: // PnLocHFrac
    case 0x16: // ChExtra
    case 0x23: // ShortLineFrom
    case 0xA0: // ShortComment
        return 2;
    case 0x06: // SpExtra
    case 0x07: // PnSize
    case 0x0B: // OvSize
    case 0x0C: // Origin
    case 0x0E: // FgColor
    case 0x0F: // BkColor
    case 0x21: // LineFrom
        return 4;
    case 0x1A: // RGBFgCol
    case 0x1B: // RGBBkCol
    case 0x1D: // HiliteColor
    case 0x1F: // OpColor
    case 0x22: // ShortLine
        return 6;
    case 0x02: // BkPat
    case 0x09: // PnPat
    case 0x0A: // FillPat
    case 0x10: // TxRatio
    case 0x20: // Line
        return 8;
    case 0x11: // Version
        return version2 ? 2 : 1;
    default:
        break;
    }
    if (opcode >= 0x30 && opcode <= 0x5F) // rectangles, rounded rectangles, ovals
        return (opcode & 0x08) ? 0 : 8;
    if (opcode >= 0x60 && opcode <= 0x6F) // arcs
        return (opcode & 0x08) ? 4 : 12;
    if (opcode >= 0x0100 && opcode <= 0x7FFF) // reserved: two bytes per unit of the high byte
        return (opcode >> 8) * 2;
    return 0; // NOP, the "same" shapes and the reserved opcodes without data
}

} // namespace

bool skipOpcodeData(PictStream &stream, int opcode, bool version2)
{
    switch (opcode) {
    case 0x01: // Clip
        return skipSized(stream);
    case 0x12: // BkPixPat
    case 0x13: // PnPixPat
    case 0x14: // FillPixPat
        return skipPixPat(stream);
    case 0x28: // LongText
        return skipText(stream, 4);
    case 0x29: // DHText
    case 0x2A: // DVText
        return skipText(stream, 1);
    case 0x2B: // DHDVText
        return skipText(stream, 2);
    case 0xA1: // LongComment: kind, then sized data
        stream.skip(2);
        return skipWithLength16(stream);
    case 0x90:
    case 0x91:
    case 0x98:
    case 0x99:
    case 0x9A:
    case 0x9B:
        return false;
    default:
        break;
    }
    if ((opcode >= 0x70 && opcode <= 0x77) || (opcode >= 0x80 && opcode <= 0x87))
        return skipSized(stream); // polygons and regions
    if ((opcode >= 0x24 && opcode <= 0x27) || (opcode >= 0x2C && opcode <= 0x2F) ||
        (opcode >= 0x92 && opcode <= 0x97) || (opcode >= 0x9C && opcode <= 0x9F) ||
        (opcode >= 0xA2 && opcode <= 0xAF))
        return skipWithLength16(stream);
    if ((opcode >= 0xD0 && opcode <= 0xFE) || opcode >= 0x8100)
        return skipWithLength32(stream); // includes CompressedQuickTime 0x8200
    return stream.skip(fixedLength(opcode, version2));
}

} // namespace platform::pict
