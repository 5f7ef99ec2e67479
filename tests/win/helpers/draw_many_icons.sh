#!/usr/bin/env bash
# Draws the icons of the many_icons test program into the given folder: three
# icons of 2, 3 and 2 images, the last with a 256x256 image stored as PNG.
# Needs ImageMagick.
set -euo pipefail
out=$1
convert -size 32x32 xc:'#d03030' -fill white -draw 'circle 16,16 16,6' \
  -depth 8 -define icon:auto-resize=32,16 "$out/many_a.ico"
convert -size 48x48 xc:'#30a040' -fill white -draw 'rectangle 12,12 35,35' \
  -depth 8 -define icon:auto-resize=48,24,16 "$out/many_b.ico"
convert -size 256x256 xc:'#3050d0' -fill white -draw 'polygon 128,30 226,226 30,226' \
  -depth 8 -define icon:auto-resize=256,32 "$out/many_c.ico"
