#!/bin/sh
# Writes assets/video/intro.mp4: the four-second story the menu opens with on a first run (the
# pig shut in the barn, the farmer on his rounds, the break-out and the title). The frames are
# drawn by draw_intro_frames.py; ffmpeg scales them down, captions them and encodes them with
# its mpeg4 encoder at 320x180, 24 frames a second, which any libavcodec decodes.
set -e
here="$(dirname "$0")"
out="$here/../assets/video/intro.mp4"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
read -r size fps seconds <<SIZE
$(python3 "$here/draw_intro_frames.py" --size)
SIZE
caption() {  # text, from, to (seconds), y
  printf "drawtext=fontfile=%s:text='%s':fontsize=16:fontcolor=white:borderw=2:x=(w-text_w)/2:y=%s:enable='between(t\\,%s\\,%s)'" \
    "$font" "$1" "$4" "$2" "$3"
}
python3 "$here/draw_intro_frames.py" | ffmpeg -v error -y \
  -f rawvideo -pix_fmt rgb24 -s "$size" -r "$fps" -i - -t "$seconds" \
  -vf "scale=320:180:flags=area,\
$(caption 'Shut in the barn...' 0.2 1.35 12),\
$(caption 'The farmer keeps watch.' 1.5 2.7 12),\
drawtext=fontfile=$font:text='Barnbreak':fontsize=36:fontcolor=0xffd34a:borderw=3:bordercolor=0x5a2a10:x=(w-text_w)/2:y='min(18\,-50+(t-2.9)*140)':enable='gte(t\,2.9)'" \
  -c:v mpeg4 -q:v 4 -pix_fmt yuv420p -an -map_metadata -1 -fflags +bitexact "$out"
