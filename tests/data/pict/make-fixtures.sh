#!/usr/bin/env bash
# Remakes the PICT fixtures: small PNG sources drawn by ImageMagick and their PICT conversions.
# Run by hand from this folder; the results are committed.
set -euo pipefail
cd "$(dirname "$0")"
im=convert-im6.q16

# Indexed colour (ImageMagick writes 8-bit pixels with a colour table).
$im -size 5x3 xc:red +antialias -fill blue -draw "point 1,1" indexed-narrow.png
$im -size 37x9 xc:white +antialias -fill red -draw "rectangle 2,1 12,7" -fill lime -draw "line 0,8 36,0" \
    -fill navy -draw "point 30,2" -fill orange -draw "rectangle 20,4 34,8" indexed-packed.png
$im -size 300x3 xc:white +antialias -fill red -draw "rectangle 10,0 200,1" -fill teal -draw "point 299,2" \
    indexed-wide.png

# Direct colour: more than 256 colours, or forced true colour.
$im -size 20x15 xc:black -channel R -fx "i/w" -channel G -fx "j/h" -channel B -fx "(i+j)/(w+h)" \
    +channel direct.png
$im -size 70x4 xc:black -channel R -fx "i/w" -channel G -fx "j/h" -channel B -fx "0.5" \
    +channel direct-wide.png
$im -size 1x3 xc:black -channel R -fx "j/h" -channel B -fx "0.25" +channel -type TrueColor \
    PNG24:direct-narrow.png
$im -size 4x2 xc:"rgba(255,0,0,0.5)" -fill "rgba(0,0,255,0.75)" -draw "point 3,1" direct-alpha.png

for png in *.png; do
    extra=()
    case $png in direct-narrow.png) extra=(-type TrueColor) ;; esac
    $im "$png" "${extra[@]}" "PICT:${png%.png}.pct"
done
