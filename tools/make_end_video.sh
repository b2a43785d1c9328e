#!/bin/sh
# Writes assets/video/ending.mp4: the six seconds that end the game over the farm (the store
# room burning under an evening sky, the pig running off along the fence, "You escaped!").
# MPEG-4 Part 2 at 320x180, like the intro. The moving parts are overlays, whose positions
# follow the clock frame by frame.
set -e
out="$(dirname "$0")/../assets/video/ending.mp4"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
ffmpeg -v error -y \
  -f lavfi -i "color=c=0x3b2a5c:s=320x180:r=24:d=6" \
  -f lavfi -i "color=c=0xff7a1a:s=18x26:r=24:d=6" \
  -f lavfi -i "color=c=0xffb01f:s=20x32:r=24:d=6" \
  -f lavfi -i "color=c=0xf2b6c8:s=22x14:r=24:d=6" \
  -filter_complex "[0]drawbox=x=0:y=120:w=320:h=60:color=0x2f5e22:t=fill,\
drawbox=x=0:y=112:w=320:h=4:color=0x6b4a2a:t=fill[sky];\
[sky][1]overlay=x=48:y='56+4*sin(t*9)':eval=frame[f1];\
[f1][2]overlay=x=70:y='50+4*sin(t*7+1)':eval=frame[f2];\
[f2]drawbox=x=40:y=80:w=70:h=44:color=0x6b4a2a:t=fill[room];\
[room][3]overlay=x='t*52-20':y='124-6*abs(sin(t*8))':eval=frame,\
drawtext=fontfile=$font:text='You escaped!':fontsize=30:fontcolor=white:borderw=2:x=(w-text_w)/2:y=24:alpha='min(1\,max(0\,t-1.5))',\
drawtext=fontfile=$font:text='The End':fontsize=18:fontcolor=white:borderw=1:x=(w-text_w)/2:y=150:alpha='min(1\,max(0\,t-3.5))'" \
  -c:v mpeg4 -q:v 4 -pix_fmt yuv420p -an -map_metadata -1 -fflags +bitexact "$out"
