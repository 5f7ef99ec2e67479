#!/usr/bin/env bash
# Draws the main window's tool bar pictures into OUT/tb/: for each size (16,
# 20, 24 and 32 pixels) one strip of the ten pictures side by side in the
# command table's order, and a greyed strip for disabled buttons, each as raw
# top-down BGRA pixels with straight alpha (strip_<size>.bgra,
# strip_<size>_off.bgra), ready for one ImageList_Add; and the same for the
# ten menu pictures (menu_<size>.bgra, no greyed strip). Shapes are laid out
# on a 16-unit grid and scaled, so every size is drawn, not resampled. Needs
# ImageMagick.
set -euo pipefail
out="$1/tb"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Each picture: its name and the ImageMagick drawing in grid units.
declare -A art
sheet='fill #ffffff stroke #5b6b7f stroke-width 1 path "M 3.5,1.5 L 10,1.5 L 12.5,4 L 12.5,14.5 L 3.5,14.5 Z"'
lines='stroke #8fa3b8 stroke-width 1 line 5.5,6.5 10.5,6.5 line 5.5,8.5 10.5,8.5 line 5.5,10.5 8.5,10.5'
plus='fill #2e9e48 stroke #ffffff stroke-width 0.8 circle 12,12 12,8.2 stroke #ffffff stroke-width 1.4 line 12,10 12,14 line 10,12 14,12'
art[new_list]="$sheet $lines $plus"
art[quick_add]='fill #ffb020 stroke #b87400 stroke-width 1 path "M 9.5,1 L 3.5,9 L 7.5,9 L 6,15 L 12.5,6.5 L 8.5,6.5 L 10.5,1 Z"'
art[add_links]='fill #e8eef6 stroke #5b6b7f stroke-width 1 rectangle 1.5,1.5 9.5,9.5 fill #ffffff rectangle 4.5,4.5 12.5,12.5 '"$plus"
art[add_app]='fill #ffffff stroke #3b5f8f stroke-width 1 rectangle 1.5,2.5 13.5,13.5 fill #3b78c4 stroke none rectangle 2,3 13,5.5 fill #cfe0f4 rectangle 3.5,7 8,12 '"$plus"
art[add_web]='fill #3f9ad8 stroke #1d5f96 stroke-width 1 circle 7.5,8 7.5,1.5 fill none stroke #ffffff stroke-width 0.9 ellipse 7.5,8 2.6,6.3 0,360 line 1.6,8 13.4,8 line 2.6,5 12.4,5 line 2.6,11 12.4,11 '"$plus"
art[add_dir]='fill #f2c14e stroke #b4862a stroke-width 1 path "M 1.5,3.5 L 6,3.5 L 7.5,5 L 14.5,5 L 14.5,13.5 L 1.5,13.5 Z" fill #f7d57e path "M 1.5,7 L 14.5,7 L 14.5,13.5 L 1.5,13.5 Z" '"$plus"
art[run_record]='fill #ffffff stroke #3b5f8f stroke-width 1.2 circle 8,8 8,1.5 stroke #3b5f8f stroke-width 1.3 line 8,8 8,4 line 8,8 11,9.5 fill #3b5f8f stroke none circle 8,8 8,8.9'
art[edit_bar]='fill #ffffff stroke #5b6b7f stroke-width 1 rectangle 1.5,2.5 11.5,14.5 stroke #8fa3b8 line 3.5,6.5 8.5,6.5 line 3.5,9.5 7.5,9.5 fill #e87a2c stroke #9c4a12 stroke-width 0.8 path "M 13.5,2 L 15,3.5 L 8,10.5 L 6,11 L 6.5,9 Z"'
art[recycle]='fill #dfe6ee stroke #4f6275 stroke-width 1 path "M 3.5,4.5 L 12.5,4.5 L 11.5,14.5 L 4.5,14.5 Z" fill #8fa3b8 stroke none rectangle 2,3 14,4.6 rectangle 6,1.5 10,3 stroke #4f6275 stroke-width 1 line 6.5,6.5 6.5,12.5 line 9.5,6.5 9.5,12.5'
art[about]='fill #2f7fd0 stroke #1b5a9c stroke-width 1 circle 8,8 8,1.5 fill #ffffff stroke none circle 8,4.8 8,3.8 rectangle 7,6.8 9,12.2'

# The menus' pictures, in the order of the menu picture table.
window='fill #ffffff stroke #3b5f8f stroke-width 1 rectangle 1.5,2.5 14.5,13.5 fill #3b78c4 stroke none rectangle 2,3 14,5.5'
art[hide]="$window"' fill #2e9e48 stroke none path "M 5,8 L 11,8 L 8,12 Z"'
art[show]="$window"' fill #2e9e48 stroke none path "M 5,12 L 11,12 L 8,8 Z"'
art[settings]='fill #8fa3b8 stroke #4f6275 stroke-width 1 circle 8,8 8,2 fill #ffffff circle 8,8 8,5.5 stroke #4f6275 stroke-width 2 line 8,0.8 8,2.6 line 8,13.4 8,15.2 line 0.8,8 2.6,8 line 13.4,8 15.2,8'
art[help]='fill #2f7fd0 stroke #1b5a9c stroke-width 1 circle 8,8 8,1.5 fill none stroke #ffffff stroke-width 1.6 path "M 5.8,6.2 C 5.8,3.6 10.2,3.6 10.2,6.2 C 10.2,8 8,8 8,10" fill #ffffff stroke none circle 8,12.3 8,11.3'
art[exit]='fill none stroke #d23b2f stroke-width 1.8 path "M 5,4.2 A 5.5,5.5 0 1,0 11,4.2" line 8,1.5 8,8'
art[demo]='fill #3b78c4 stroke #1b5a9c stroke-width 1 rectangle 1.5,3.5 14.5,12.5 fill #ffffff stroke none path "M 6.5,5.5 L 11,8 L 6.5,10.5 Z"'
art[help_doc]="$sheet $lines"' fill #2f7fd0 stroke #ffffff stroke-width 0.8 circle 12,12 12,8.2 fill #ffffff stroke none circle 12,13.6 12,13 rectangle 11.4,10 12.6,12.4'
art[check_update]='fill #2e9e48 stroke #1e6e30 stroke-width 1 circle 8,8 8,1.5 fill #ffffff stroke none path "M 8,3.5 L 12,8 L 9.5,8 L 9.5,12 L 6.5,12 L 6.5,8 L 4,8 Z"'
art[guestbook]='fill #ffffff stroke #3b5f8f stroke-width 1 path "M 1.5,2.5 L 14.5,2.5 L 14.5,11 L 7,11 L 3.5,14 L 3.5,11 L 1.5,11 Z" stroke #8fa3b8 line 4,5.5 12,5.5 line 4,8 10,8'

# draw_strips PREFIX GREYED NAME...: one strip per size of the named pictures.
draw_strips() {
  local prefix=$1 greyed_too=$2
  shift 2
  for size in 16 20 24 32; do
    scale=$(awk "BEGIN { print $size / 16 }")
    normal=() greyed=()
    for name in "$@"; do
      convert -size "${size}x${size}" xc:none -draw "scale $scale,$scale ${art[$name]}" \
        "$tmp/${name}_$size.png"
      normal+=("$tmp/${name}_$size.png")
      if [ "$greyed_too" = yes ]; then
        # Greyed: no colour, lighter, half transparent.
        convert "$tmp/${name}_$size.png" -colorspace Gray -level 0%,80% -colorspace sRGB \
          -channel A -evaluate multiply 0.45 +channel "$tmp/${name}_off_$size.png"
        greyed+=("$tmp/${name}_off_$size.png")
      fi
    done
    convert "${normal[@]}" +append -depth 8 "BGRA:$out/${prefix}_$size.bgra"
    if [ "$greyed_too" = yes ]; then
      convert "${greyed[@]}" +append -depth 8 "BGRA:$out/${prefix}_${size}_off.bgra"
    fi
  done
}

draw_strips strip yes new_list quick_add add_links add_app add_web add_dir run_record edit_bar \
  recycle about
draw_strips menu no hide show settings about help exit demo help_doc check_update guestbook
