#!/bin/sh
# Writes assets/video/intro.mp4: the menu's three-second intro (sky over a field, the title
# sliding in). MPEG-4 Part 2 at 320x180 keeps it small and decodable by any libavcodec.
set -e
out="$(dirname "$0")/../assets/video/intro.mp4"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
ffmpeg -v error -y \
  -f lavfi -i "color=c=0x7ec8f0:s=320x180:r=24:d=3" \
  -vf "drawbox=x=0:y=120:w=320:h=60:color=0x4c9a2a:t=fill,\
drawbox=x=40:y=92:w=56:h=36:color=0xa8322d:t=fill,\
drawbox=x=t*60-40:y=108:w=22:h=14:color=0xf2b6c8:t=fill,\
drawtext=fontfile=$font:text='Barnbreak':fontsize=36:fontcolor=white:borderw=2:x=(w-text_w)/2:y=min(30\,-40+t*60)" \
  -c:v mpeg4 -q:v 4 -pix_fmt yuv420p -an "$out"
