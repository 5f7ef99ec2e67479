#!/usr/bin/env bash
# Draws the program icon, res/zr_start.ico: a blue tile with a white bolt and
# an orange spark, at the sizes Windows asks for. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

convert -size 256x256 gradient:'#4fa3f7-#1642a0' \
  \( -size 256x256 xc:none -fill white -draw 'roundrectangle 10,10 245,245 48,48' \) \
  -alpha off -compose CopyOpacity -composite "$tmp/tile.png"
convert "$tmp/tile.png" \
  -fill '#0d2f78' -draw 'polygon 160,44 78,146 128,146 104,222 194,112 142,112 176,44' \
  -fill white -draw 'polygon 152,34 70,136 120,136 96,212 186,102 134,102 168,34' \
  -fill '#ffb020' -draw 'circle 196,196 196,176' \
  "$tmp/icon.png"
convert "$tmp/icon.png" -depth 8 -define icon:auto-resize=256,48,32,24,16 zr_start.ico
