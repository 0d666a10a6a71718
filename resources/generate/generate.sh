#!/usr/bin/env bash
# Redraws the pictures in resources/: the nine signature-layout diagrams, the icon and the logo
# (drawn as PNG, then turned into a QuickDraw PICT by ImageMagick). Run by hand; commit the results.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(dirname "$here")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$here" -B "$work/build" -G Ninja >/dev/null
cmake --build "$work/build" >/dev/null
XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen "$work/build/pq_picture_generator" "$out" "$work/mervane.png"
convert-im6.q16 "$work/mervane.png" -units PixelsPerInch -density 72 PICT:"$out/mervane.pct"
ls -l "$out"/*.png "$out"/*.pct
