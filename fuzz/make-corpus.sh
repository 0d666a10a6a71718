#!/usr/bin/env bash
# Remakes the seed corpus of every fuzz target in corpus/<target>/: pictures and previews drawn
# by ImageMagick and wrapped in Mac and DOS containers by Python, and the text messages of the
# wires. Run by hand from anywhere; the results are committed. Inputs that once broke a parser
# are kept beside these in the same folders under names starting "found-"; this script leaves
# them alone.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p corpus
cd corpus
im=convert-im6.q16
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for target in pict appledouble resourcefork epspreview fileclassification wiremessage scriptreply \
    httpreply handover; do
    mkdir -p "$target"
    find "$target" -type f ! -name 'found-*' -delete
done

# PICT: indexed colour with short (unpacked) and long (packed) rows, direct colour, and the same
# picture without the 512-byte file header, as a picture resource holds it.
$im -size 6x4 xc:red +antialias -fill blue -draw "point 1,1" "$work/indexed.png"
$im -size 40x3 xc:white +antialias -fill red -draw "rectangle 2,0 30,1" "$work/packed.png"
$im -size 9x4 xc:black -channel R -fx "i/w" -channel G -fx "j/h" +channel -type TrueColor \
    PNG24:"$work/direct.png"
$im "$work/indexed.png" "PICT:pict/indexed.pct"
$im "$work/packed.png" "PICT:pict/indexed-packed.pct"
$im "$work/direct.png" -type TrueColor "PICT:pict/direct.pct"
tail -c +513 pict/indexed.pct >pict/resource.pct

# EPSI: ImageMagick's preview bitmap, the PostScript after it cut short.
$im -size 12x3 xc:white +antialias -fill black -draw "line 0,0 11,2" "EPSI:$work/line.epsi"
sed -E -e '/^%%(Title|CreationDate):/d' -e '/^%%EndPreview/q' "$work/line.epsi" >epspreview/epsi.eps
printf '%%%%EOF\n' >>epspreview/epsi.eps
$im -size 5x2 xc:gray50 -compress none "TIFF:$work/preview.tif"

python3 - "$work" <<'EOF'
import struct, sys

work = sys.argv[1]

def read(path):
    with open(path, "rb") as f:
        return f.read()

def write(path, data):
    with open(path, "wb") as f:
        f.write(data)

def apple_double(entries):
    out = struct.pack(">II16sH", 0x00051607, 0x00020000, b"", len(entries))
    offset = 26 + 12 * len(entries)
    for entry_id, data in entries:
        out += struct.pack(">III", entry_id, offset, len(data))
        offset += len(data)
    return out + b"".join(data for _, data in entries)

def finder_info(file_type):
    return file_type + b"8BIM" + bytes(24)

def resource_fork(types):
    # Header, data, then the map: as the Resource Manager lays a fork out.
    data = b""
    type_list = struct.pack(">H", (len(types) - 1) & 0xFFFF)
    references = b""
    type_list_size = 2 + 8 * len(types)
    for type_code, resources in types:
        type_list += type_code + struct.pack(">HH", len(resources) - 1,
                                             type_list_size + len(references))
        for resource_id, payload in resources:
            references += struct.pack(">hHB", resource_id, 0xFFFF, 0)
            references += len(data).to_bytes(3, "big") + bytes(4)
            data += struct.pack(">I", len(payload)) + payload
    data_offset = 256
    map_fixed = bytes(16) + struct.pack(">IHHH", 0, 0, 0, 28)
    name_list = 28 + len(type_list) + len(references)
    mapping = map_fixed + struct.pack(">H", name_list) + type_list + references
    header = struct.pack(">IIII", data_offset, data_offset + len(data), len(data), len(mapping))
    return header + bytes(data_offset - 16) + data + mapping

picture = read("pict/resource.pct")

# A version 1 picture drawn by hand: a clip region, a one-bit BitsRect, a BitsRgn with its
# mask region, a comment and a line of text read past, then the end.
frame = struct.pack(">hhhh", 0, 0, 4, 8)
region = struct.pack(">H", 10) + frame
bits = struct.pack(">H", 1) + frame + frame + frame + struct.pack(">H", 0) + bytes([0x5A, 0xA5, 0x0F, 0xF0])
bits_region = struct.pack(">H", 1) + frame + frame + frame + struct.pack(">H", 0) + region + bytes(4)
version1 = (struct.pack(">H", 0) + frame + b"\x11\x01" + b"\x01" + region + b"\x90" + bits
            + b"\x91" + bits_region + b"\xA0\x00\x82" + b"\x28\x00\x02\x00\x02\x02hi" + b"\xFF")
write("pict/version1.pct", version1)

# A version 2 picture with the extended header (its own resolution), opcodes that are read past
# (long comment, pen size, a rectangle, a pixel pattern) and a 16-bit DirectBitsRect.
def pixmap_fields(pack_type, pixel_size, components):
    return struct.pack(">HHIIIHHHHIII", 0, pack_type, 0, 0x480000, 0x480000, 16, pixel_size,
                       components, 5, 0, 0, 0)

small = struct.pack(">hhhh", 0, 0, 2, 2)
direct16 = (struct.pack(">I", 0xFF) + struct.pack(">H", 0x8000 | 4) + small
            + pixmap_fields(1, 16, 3) + small + small + struct.pack(">H", 0)
            + bytes.fromhex("7C00 03E0 001F 7FFF"))
pixpat = (struct.pack(">H", 2) + bytes(8) + struct.pack(">HHH", 0xFFFF, 0, 0))
ops = (b"\x00\x11\x02\xFF"
       + b"\x0C\x00" + struct.pack(">hH", -2, 0) + struct.pack(">II", 0x900000, 0x900000)
       + struct.pack(">hhhh", 0, 0, 4, 4) + bytes(4)
       + b"\x00\x1E"
       + b"\x00\xA1" + struct.pack(">HH", 100, 4) + b"note"
       + b"\x00\x07" + struct.pack(">hh", 1, 1)
       + b"\x00\x31" + struct.pack(">hhhh", 0, 0, 1, 1)
       + b"\x00\x12" + pixpat
       + b"\x00\x9A" + direct16
       + b"\x00\xFF")
version2 = struct.pack(">H", 0) + struct.pack(">hhhh", 0, 0, 2, 2) + ops
write("pict/version2-direct16.pct", bytes(512) + version2)

# AppleDouble companions: a Mac EPS file's type and preview picture, a PDF's type alone, and a
# companion that names an entry beyond its end.
fork = resource_fork([(b"PICT", [(256, picture)]), (b"icl8", [(-16455, bytes(16))])])
write("appledouble/eps-with-preview", apple_double([(9, finder_info(b"EPSF")), (2, fork)]))
write("appledouble/pdf-type", apple_double([(9, finder_info(b"PDF "))]))
cut = apple_double([(9, finder_info(b"EPSF")), (2, fork)])
write("appledouble/cut-short", cut[:len(cut) - 40])

# Resource forks: the preview among other resources, several pictures, and an empty map.
write("resourcefork/preview", fork)
write("resourcefork/several-pictures",
      resource_fork([(b"PICT", [(128, picture), (256, picture[:64])]), (b"STR ", [(1, b"\x02hi")])]))
write("resourcefork/empty-map", resource_fork([]))

# DOS EPS binary files: a TIFF preview with the PostScript, and the PostScript alone.
postscript = read("epspreview/epsi.eps")
tiff = read(work + "/preview.tif")
def dos_eps(tiff_section):
    ps_offset = 30
    tiff_offset = ps_offset + len(postscript) if tiff_section else 0
    header = struct.pack("<IIIIIIIH", 0xC6D3D0C5, ps_offset, len(postscript), 0, 0,
                         tiff_offset, len(tiff_section), 0xFFFF)
    return header + postscript + tiff_section
write("epspreview/dos-tiff.eps", dos_eps(tiff))
write("epspreview/dos-epsi.eps", dos_eps(b""))

# Heads of files dropped on the page list: each kind, a marker further in, and a DOS EPS head.
write("fileclassification/eps-head", postscript[:256])
write("fileclassification/dos-eps-head", dos_eps(tiff)[:256])
write("fileclassification/picture-head", picture[:256])
EOF

gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -o "$work/page.pdf" -c "showpage"
head -c 256 "$work/page.pdf" >fileclassification/pdf-head
{ printf '%%%%Title: the marker after the first 256 bytes\n'; head -c 300 /dev/zero | tr '\0' ' '
  printf '\n%%PDF-1.4\n'; } >fileclassification/pdf-marker-late

# The stand-in's wire: a script call, a version query, a model request, and broken lines.
printf '%s' '{"script":"makedocuTan","id":174,"params":[4,"210","297","-3","-3","300","213","3"]}' \
    >wiremessage/script
printf '%s' '{"event":"getd","class":"core","target":"InDn","property":"vers"}' >wiremessage/event
printf '%s' '{"request":"model"}' >wiremessage/model
printf '%s' '{"script":"tanPlace","id":2147483648,"params":[1.5,null]}' >wiremessage/out-of-range
printf '%s' '{"script":"tanPlace","id":175,"params":["\u30da\u30fc\u30b8\ud83d\ude00"]}' \
    >wiremessage/escaped-text

# Replies the program reads back.
printf '%s' '{"reply":"true"}' >scriptreply/true
printf '%s' '{"reply":"7.0"}' >scriptreply/version
printf '%s' '{"error":"\"id\" must be an integer"}' >scriptreply/error
printf '%s' '{"reply":"\u767d\u30da\u30fc\u30b8\n"}' >scriptreply/escaped

# Replies of the update-check server: CR LF and bare LF lines, a byte-order mark, no body yet.
printf 'HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: 4\r\n\r\ntrue' \
    >httpreply/crlf
printf 'HTTP/1.1 200 OK\nConnection: close\n\nfalse' >httpreply/bare-lf
printf 'HTTP/1.0 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n\xEF\xBB\xBFtrue\r\n' \
    >httpreply/byte-order-mark
printf 'HTTP/1.0 500 Internal Server Error\r\nServer: x\r\n' >httpreply/headers-only

# Documents handed over by a second launch: paths with a blank and an escaped line break, none,
# and a list that holds no text.
printf '%s' '{"open":["/home/op/\u5165\u7a3f/a b.pdf","/tmp/x\ny.eps"]}' >handover/two-paths
printf '%s' '{"open":[]}' >handover/none
printf '%s' '{"open":["/tmp/a.pdf",1]}' >handover/not-a-path
