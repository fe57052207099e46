#!/usr/bin/env bash
# Draws the client's artwork with ImageMagick into this folder. The files are committed, so
# only run this to change the artwork: ./assets/make_artwork.sh
set -euo pipefail
cd "$(dirname "$0")"
# No time stamps in the PNGs, so that drawing them again changes nothing.
png=(-define png:exclude-chunks=date,time)

gold='#c9a45c'
gold_light='#ead08e'
ink='#0e0905'
serif='/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc'
sans='DejaVu-Sans-Bold'

# Login window background, 1147 x 752 with an alpha outline. Edges are hard (no antialiasing):
# a half-transparent edge pixel would blend with the window's key colour into a fringe.
# The grip in the bottom-right corner reaches the window's edges, where its sizing bands are.
outline=(-draw "roundrectangle 92,78 1055,660 26,26" -draw "polygon 430,80 480,34 667,34 717,80"
         -draw "polygon 1146,706 1146,751 1101,751 1040,660 1055,640")
convert -size 1147x752 xc:black +antialias -fill white "${outline[@]}" /tmp/veshara-mask.png
convert -size 1147x752 gradient:'#2a1c12-#080503' \
  +antialias -fill none -stroke "$gold" -strokewidth 3 "${outline[@]}" \
  -strokewidth 2 -draw "rectangle 218,142 997,551" \
  -stroke '#5a4526' -strokewidth 1 -draw "rectangle 213,137 1002,556" \
  -draw "line 120,576 1027,576" -stroke none -antialias \
  -font "$sans" -pointsize 24 -fill "$gold_light" -annotate +222+124 'VesharaWEB' \
  -font "$serif" -pointsize 20 -fill "$gold" -annotate +410+123 '极速登录器' \
  -font "$serif" -pointsize 22 -fill "$gold_light" -gravity North -annotate +0+44 '维沙拉' \
  /tmp/veshara-mask.png -alpha off -compose CopyOpacity -composite \
  -depth 8 -define png:color-type=6 "${png[@]}" login_background.png
rm -f /tmp/veshara-mask.png

# The 90 x 30 picture under the browser: a small emblem on the panel's colour, whose magenta
# corners are the transparent colour.
convert -size 90x30 xc:magenta +antialias -fill '#1a110a' -draw "roundrectangle 0,0 89,29 8,8" \
  -fill none -stroke "$gold" -draw "roundrectangle 1,1 88,28 7,7" -stroke none -antialias \
  -font "$sans" -pointsize 13 -fill "$gold_light" -gravity Center -annotate +0,0 'VESHARA' \
  -colors 256 /tmp/veshara-skin.png
./encode.py bmp8 /tmp/veshara-skin.png login_emblem.bmp

# Login buttons: close 13 x 13, minimise 15 x 2; normal, hover, pressed.
skin() {  # name size background foreground draw...
  local name=$1 size=$2 bg=$3 fg=$4
  shift 4
  convert -size "$size" xc:"$bg" +antialias -fill "$fg" -stroke "$fg" "$@" /tmp/veshara-skin.png
  ./encode.py bmp8 /tmp/veshara-skin.png "$name.bmp"
}
for state in normal:'#1a110a':"$gold" over:'#3a2a17':"$gold_light" down:'#0b0704':'#8d7340'; do
  IFS=: read -r name bg fg <<<"$state"
  skin "login_close_$name" 13x13 "$bg" "$fg" -strokewidth 2 -draw "line 3,3 9,9" -draw "line 9,3 3,9"
  skin "login_minimise_$name" 15x2 "$fg" "$fg" -draw "point 0,0"
done

# Game title bar: one strip, 1 x 39, top to bottom.
convert -size 1x39 gradient:'rgb(104,136,181)-rgb(62,91,137)' title_strip.gif

# Game window icon (24 x 24), the tray icon and the application icon.
icon() {  # size file
  convert -size "$1x$1" xc:none -fill "$ink" -draw "roundrectangle 0,0 $(($1 - 1)),$(($1 - 1)) $(($1 / 5)),$(($1 / 5))" \
    -fill "$gold" -font "$sans" -pointsize $(($1 * 3 / 4)) -gravity Center -annotate +0,1 'V' \
    -depth 8 -define png:color-type=6 "${png[@]}" "$2"
}
icon 24 game_icon.png
icon 24 tray_icon.png
icon 50 app_icon.png
# The application icon for Linux desktops, in the layout of an icon theme.
for size in 16 24 32 48 64; do
  mkdir -p "icons/hicolor/${size}x${size}/apps"
  icon "$size" "icons/hicolor/${size}x${size}/apps/vesharaweb.png"
done
./encode.py ico32 app_icon.png app_icon.ico

# Game title-bar buttons, 23 x 21: drawn on the strip's colours at their height.
button_background() {  # file
  convert title_strip.gif -resize '1x30!' -crop 1x21+0+4 +repage -scale '23x21!' "$1"
}
for button in tray menu minimise fill restore exit; do
  case $button in
    tray) glyph=(-draw "line 7,5 15,5" -draw "line 11,8 11,14" -draw "polygon 8,12 14,12 11,15") ;;
    menu) glyph=(-draw "line 6,6 16,6" -draw "line 6,10 16,10" -draw "line 6,14 16,14") ;;
    minimise) glyph=(-draw "line 6,14 16,14") ;;
    fill) glyph=(-fill none -draw "rectangle 6,5 16,15") ;;
    restore) glyph=(-fill none -draw "rectangle 5,8 13,15" -draw "polyline 8,8 8,5 16,5 16,12 13,12") ;;
    exit) glyph=(-draw "line 7,5 15,15" -draw "line 15,5 7,15") ;;
  esac
  for state in normal:none:white over:'rgba(255,255,255,0.25)':white down:'rgba(0,0,0,0.3)':'#dfe7f5'; do
    IFS=: read -r name shade fg <<<"$state"
    button_background /tmp/veshara-button.png
    convert /tmp/veshara-button.png -fill "$shade" -draw "roundrectangle 1,0 21,20 3,3" \
      +antialias -stroke "$fg" -fill "$fg" -strokewidth 1 "${glyph[@]}" -colors 256 \
      /tmp/veshara-skin.png
    ./encode.py bmp8 /tmp/veshara-skin.png "game_${button}_$name.bmp"
  done
done
rm -f /tmp/veshara-button.png /tmp/veshara-skin.png
