#!/usr/bin/env bash
# Draws the about box's picture, OUT/about/about.png: a 293x281 card with
# per-pixel alpha in the colours of the built-in look, the program's name and
# VERSION, a line of Chinese, the close mark in the 16x16 square at (258, 8)
# and the home mark in the 41x41 square at (22, 46), where the window's click
# areas lie. Needs ImageMagick and the WenQuanYi Micro Hei font.
set -euo pipefail
version="$1"
out="$2/about"
font="${3:-/usr/share/fonts/truetype/wqy/wqy-microhei.ttc}"
mkdir -p "$out"

# Colours of the built-in look (src/core/skin/look.h): caption, frame, band and band text.
caption='#245a9e'
frame='#1b467e'
band='#f7f9fc'
band_line='#d5dde8'
text='#1e2a38'

# The card: a rounded rectangle, a caption-coloured head band and a hairline
# under it. No drop shadow: where the screen cannot blend, half-transparent
# pixels turn dark.
card=(
  -size 293x281 xc:none
  -fill "$band" -stroke "$frame" -strokewidth 1.5 -draw 'roundrectangle 1,1 291,279 14,14'
  -stroke none -fill "$caption" -draw 'path "M 2,15 A 13,13 0 0,1 15,2 L 277,2 A 13,13 0 0,1 290,15 L 290,104 L 2,104 Z"'
  -stroke "$band_line" -strokewidth 1 -draw 'line 2,104.5 290,104.5'
)

# The home mark: a white disc with a globe in the caption colour, 41x41 at (22, 46).
globe=(
  -stroke none -fill '#ffffff' -draw 'circle 42.5,66.5 42.5,47'
  -fill none -stroke "$caption" -strokewidth 2 -draw 'circle 42.5,66.5 42.5,51'
  -strokewidth 1.4 -draw 'ellipse 42.5,66.5 6.5,15.5 0,360'
  -draw 'line 27,66.5 58,66.5' -draw 'line 29.5,59 55.5,59' -draw 'line 29.5,74 55.5,74'
)

# The close mark: a cross in the 16x16 square at (258, 8).
close=(
  -fill 'rgba(255,255,255,0.18)' -stroke none -draw 'roundrectangle 258,8 273,23 3,3'
  -fill none -stroke '#ffffff' -strokewidth 2 -draw 'line 262,12 269.5,19.5' -draw 'line 269.5,12 262,19.5'
)

# Texts: the name and version on the band, the line of Chinese below.
texts=(
  -stroke none -font "$font"
  -fill '#ffffff' -pointsize 24 -annotate +74+74 'Wq-Lunquo'
  -fill '#dce8f7' -pointsize 12 -annotate +75+94 "版本 $version"
  -fill "$text" -pointsize 15 -annotate +24+142 '快速启动, 一键直达'
  -fill '#5a6b80' -pointsize 12 -annotate +24+168 '把常用的程序, 网页和目录'
  -annotate +24+188 '收进列表, 随手打开.'
  -fill '#7a93b4' -pointsize 11 -annotate +24+252 '点击地球图标访问主页'
)

convert "${card[@]}" "${globe[@]}" "${close[@]}" "${texts[@]}" \
  -define png:color-type=6 "PNG32:$out/about.png"
