#!/usr/bin/env bash
# Writes the small clip the video tests and the intro placeholder play: 1.5 s of a moving test
# pattern, 96 x 64 pixels, 24 frames per second, MPEG-4 part 2 in an MP4 file (a few KB).
# Needs the ffmpeg tool (scripts/packages.txt). Output: assets/video/intro_test.mp4, and for the
# bad-video test tests/video/assets/no_pixel_format.avi: the same clip's AVI header cut off
# before its first frame, so the stream has a size but no pixel format.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/assets/video/intro_test.mp4"
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "testsrc=size=96x64:rate=24:duration=1.5" \
  -c:v mpeg4 -q:v 6 -pix_fmt yuv420p -an -map_metadata -1 -fflags +bitexact "$out"
echo "wrote $out ($(stat -c %s "$out") bytes)"

bad="$root/tests/video/assets/no_pixel_format.avi"
mkdir -p "$(dirname "$bad")"
ffmpeg -hide_banner -loglevel error -y -i "$out" -c copy -fflags +bitexact "$bad.whole.avi"
python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); open(sys.argv[2], "wb").write(d[:d.find(b"movi") + 4])' \
  "$bad.whole.avi" "$bad"
rm -f "$bad.whole.avi"
echo "wrote $bad ($(stat -c %s "$bad") bytes)"
