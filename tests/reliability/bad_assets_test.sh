#!/bin/sh
# The game on a damaged copy of its assets (--assets): a controller cut in half, a clip and a
# material that are not JSON, an intro video without a pixel format and a UI font cut short
# (damaged sounds: tests/audio). The menu and the farm still run to the end and draw, each
# damaged file is named by one error line, and nothing crashes.
#   bad_assets_test.sh GAME ASSETS_DIR NO_PIXEL_FORMAT_VIDEO FONT
set -u
game="$1"; assets="$2"; video="$3"; font="$4"
work="$(mktemp -d "${TMPDIR:-/tmp}/bb-assets-XXXXXX")"
trap 'rm -rf "$work"' EXIT
copy="$work/assets"
cp -r "$assets" "$copy"
half() { head -c $(( $(wc -c < "$1") / 2 )) "$1" > "$1.half" && mv "$1.half" "$1"; }
half "$copy/anim/farmer.json"
echo "{ not json" > "$copy/anim/clips/player_slap.json"
echo "{ not json" > "$copy/materials/pig.json"
cp "$video" "$copy/video/intro.mp4"
mkdir -p "$copy/fonts"
head -c 300000 "$font" > "$copy/fonts/ui.ttf"

status=0
run() {  # name, then the game's arguments
  name="$1"; shift
  "$game" --assets "$copy" --data-dir "$work/data-$name" "$@" > "$work/$name.log" 2>&1
  code=$?
  [ "$code" -eq 0 ] || { echo "$name: the game ended with status $code"; tail -20 "$work/$name.log"; status=1; }
}
# Frames are drawn offscreen, so the font and the materials are read as in a window.
run menu --screenshot "$work/menu.png" --frames 240
run farm --scene 1 --screenshot "$work/farm.png" --frames 240
cat "$work/menu.log" "$work/farm.log" | grep "^\[error\]" > "$work/errors"
cat "$work/errors"
once() {  # log, what names the file
  count=$(grep -c "$2" "$work/$1.log")
  [ "$count" -eq 1 ] || { echo "$1: $count error lines name $2, not one"; status=1; }
}
once menu "intro.mp4"
once menu "fonts/ui.ttf"
once farm "animation controller \"farmer\""
once farm "animation clip \"player_slap\""
once farm "materials/pig.json"
for png in menu farm; do [ -s "$work/$png.png" ] || { echo "$png: no frame was drawn"; status=1; }; done
exit $status
