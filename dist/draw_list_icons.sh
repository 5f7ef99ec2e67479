#!/usr/bin/env bash
# Draws the list icons into OUT/: the starter store's, those that quick
# import gives the lists of the bar "系统", and Error, the icon of an item
# whose target is gone. One .ico per list with 16, 32 and
# 48 pixel images. Shapes are laid out on a 16-unit grid and scaled, so every
# size is drawn, not resampled. Needs ImageMagick.
set -euo pipefail
out="$1"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

declare -A art
art[tools]='stroke #6b4a2a stroke-width 1.2 line 5.5,5.5 5.5,2.8 line 5.5,2.8 10.5,2.8 line 10.5,2.8 10.5,5.5 fill #d9534f stroke #9c2f2b stroke-width 0.9 rectangle 1.5,5.5 14.5,14 fill #b8403c stroke none rectangle 2,8.6 14,9.6 fill #f2c14e stroke #a87722 stroke-width 0.6 rectangle 6.8,7.8 9.2,10.4'
art[folders]='fill #e0a93a stroke #a87722 stroke-width 0.9 path "M 1.5,3.5 L 6,3.5 L 7.5,5 L 14.5,5 L 14.5,13.5 L 1.5,13.5 Z" fill #f7d57e path "M 1.5,7 L 14.5,7 L 14.5,13.5 L 1.5,13.5 Z"'
art[Favorites]='fill #f2c14e stroke #a87722 stroke-width 0.9 stroke-linejoin round polygon 8.0,1.6 9.7,6.3 14.7,6.4 10.8,9.5 12.1,14.3 8.0,11.5 3.9,14.3 5.2,9.5 1.3,6.4 6.3,6.3'
art[Program]='stroke #1d5f96 stroke-width 0.8 fill #3f9ad8 rectangle 1.5,1.5 7,7 fill #5cb85c rectangle 9,1.5 14.5,7 fill #f2c14e rectangle 1.5,9 7,14.5 fill #d9534f rectangle 9,9 14.5,14.5'
art[SysFolder]='fill #5b8fc7 stroke #2d5d8f stroke-width 0.9 path "M 1.5,3.5 L 6,3.5 L 7.5,5 L 14.5,5 L 14.5,13.5 L 1.5,13.5 Z" fill #9cc3ea path "M 1.5,7 L 14.5,7 L 14.5,13.5 L 1.5,13.5 Z" fill #ffffff stroke #2d5d8f stroke-width 0.7 circle 8,10.2 8,8.4'
art[SysExe]='fill #ffffff stroke #4a4a4a stroke-width 0.9 rectangle 1.5,2.5 14.5,13.5 fill #3f9ad8 stroke none rectangle 2,3 14,5.6 fill #4a4a4a rectangle 3.5,7.5 8.5,8.5 rectangle 3.5,10 11.5,11'
art[web]='fill #3f9ad8 stroke #1d5f96 stroke-width 0.9 circle 8,8 8,1.5 fill none stroke #ffffff stroke-width 0.8 ellipse 8,8 2.8,6.4 0,360 line 1.7,8 14.3,8 line 2.7,5 13.3,5 line 2.7,11 13.3,11'
art[Error]='fill #ffffff stroke #8a96a3 stroke-width 0.9 path "M 3.5,1.5 L 10,1.5 L 12.5,4 L 12.5,14.5 L 3.5,14.5 Z" fill #d9534f stroke #ffffff stroke-width 0.7 circle 10.5,10.5 10.5,6.2 stroke #ffffff stroke-width 1.5 line 8.6,8.6 12.4,12.4 line 12.4,8.6 8.6,12.4'

for name in "${!art[@]}"; do
  sizes=()
  for size in 16 32 48; do
    scale=$(awk "BEGIN { print $size / 16 }")
    convert -size "${size}x${size}" xc:none -draw "scale $scale,$scale ${art[$name]}" \
      "$tmp/${name}_$size.png"
    sizes+=("$tmp/${name}_$size.png")
  done
  convert "${sizes[@]}" "$out/$name.ico"
done
