#!/usr/bin/env bash
# Draws the default buoy picture: a round blue badge with a white rim and a
# white bolt on a transparent ground, as a 32-bit PNG.
# Usage: draw_buoy.sh <output.png> [side in pixels, default 64]. Needs ImageMagick.
set -euo pipefail
out=$1
side=${2:-64}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Drawn at 256 pixels and scaled down, which smooths the edges.
convert -size 256x256 xc:none \
  -fill '#0b2a66' -draw 'circle 128,132 128,8' \
  -fill '#ffffff' -draw 'circle 128,128 128,6' \
  "$tmp/rim.png"
convert -size 256x256 radial-gradient:'#5fb4ff-#1642a0' \
  \( -size 256x256 xc:black -fill white -draw 'circle 128,128 128,18' \) \
  -alpha off -compose CopyOpacity -composite "$tmp/face.png"
convert "$tmp/rim.png" "$tmp/face.png" -compose Over -composite \
  -fill '#0d2f78' -draw 'polygon 150,52 82,138 124,138 104,206 180,114 136,114 164,52' \
  -fill white -draw 'polygon 144,44 76,130 118,130 98,198 174,106 130,106 158,44' \
  -resize "${side}x${side}" -define png:color-type=6 "PNG32:$out"
