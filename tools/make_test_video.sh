#!/usr/bin/env bash
# Writes the small clip the video tests and the intro placeholder play: 1.5 s of a moving test
# pattern, 96 x 64 pixels, 24 frames per second, MPEG-4 part 2 in an MP4 file (a few KB).
# Needs the ffmpeg tool (scripts/packages.txt). Output: assets/video/intro_test.mp4
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/assets/video/intro_test.mp4"
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "testsrc=size=96x64:rate=24:duration=1.5" \
  -c:v mpeg4 -q:v 6 -pix_fmt yuv420p -an -map_metadata -1 -fflags +bitexact "$out"
echo "wrote $out ($(stat -c %s "$out") bytes)"
