#!/usr/bin/env bash
# Draws four 32x32 list icons for the side bar picture into the given folder:
# tools, web, games and documents. Needs ImageMagick.
set -euo pipefail
out=$1
mkdir -p "$out"
convert -size 32x32 xc:none -fill '#2f6fd0' -draw 'roundrectangle 2,2 29,29 6,6' \
  -fill white -draw 'rectangle 8,9 23,12' -draw 'rectangle 14,12 17,24' \
  -define icon:auto-resize=32 "$out/tools.ico"
convert -size 32x32 xc:none -fill '#1d9a5b' -draw 'circle 16,16 16,2' \
  -stroke white -strokewidth 2 -fill none -draw 'ellipse 16,16 6,13 0,360' \
  -draw 'line 3,16 29,16' -define icon:auto-resize=32 "$out/web.ico"
convert -size 32x32 xc:none -fill '#d9822b' -draw 'roundrectangle 1,8 30,25 7,7' \
  -fill white -draw 'rectangle 6,15 13,17' -draw 'rectangle 9,12 10,20' \
  -draw 'circle 22,14 22,12' -draw 'circle 25,19 25,17' \
  -define icon:auto-resize=32 "$out/games.ico"
convert -size 32x32 xc:none -fill '#f2f2f2' -stroke '#7a7a7a' -draw 'polygon 6,2 21,2 27,8 27,30 6,30' \
  -stroke none -fill '#c03c3c' -draw 'rectangle 10,12 23,13' -fill '#7a7a7a' \
  -draw 'rectangle 10,17 23,18' -draw 'rectangle 10,22 19,23' \
  -define icon:auto-resize=32 "$out/docs.ico"
