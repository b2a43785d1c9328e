#!/usr/bin/env python3
"""Draws the intro's frames and writes them to stdout as raw RGB24 for ffmpeg to encode.

Three shots tell the story in four seconds: the pig shut in behind the bars of its pen in the
barn; the farmer walking his rounds past the barn door, gun on his shoulder, while the pig
peeks out; the pig bursting through the fence and running off across the field as the title
drops in. The pictures are drawn at twice the video's size (ffmpeg scales them down, which
smooths the edges) from a handful of filled shapes; the colours are the farm's own. Standard
library only. The captions are added by ffmpeg (make_intro_video.sh).

    draw_intro_frames.py [--size] [--frame N FILE.ppm]
"""
import math
import sys

WIDTH, HEIGHT = 320, 180  # the video's size
SCALE = 2                 # drawn this much larger
FPS = 24
SECONDS = 4.0
# Where each shot starts, in seconds.
SHOTS = (0.0, 1.35, 2.7)

SKY = (126, 200, 240)
GRASS = (76, 154, 42)
PIG = (250, 166, 178)
PIG_DARK = (222, 122, 140)
BARN = (168, 50, 45)
BARN_DARK = (120, 34, 30)
WOOD = (140, 96, 58)
WOOD_DARK = (104, 70, 40)
HAY = (235, 204, 89)
HAY_DARK = (196, 160, 60)
DENIM = (64, 77, 140)
SHIRT = (190, 60, 50)
SKIN = (236, 190, 150)
HAT = (214, 176, 90)
IRON = (52, 52, 58)
WHITE = (245, 245, 240)
BLACK = (20, 20, 20)


class Picture:
    """An RGB frame with filled shapes in video pixels (floats; y down)."""

    def __init__(self):
        self.w, self.h = WIDTH * SCALE, HEIGHT * SCALE
        self.rows = [bytearray(self.w * 3) for _ in range(self.h)]

    def span(self, y, x0, x1, colour):
        if not 0 <= y < self.h:
            return
        x0, x1 = max(0, int(round(x0))), min(self.w, int(round(x1)))
        if x1 > x0:
            self.rows[y][x0 * 3:x1 * 3] = bytes(colour) * (x1 - x0)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(int(round(y0 * SCALE)), int(round(y1 * SCALE))):
            self.span(y, x0 * SCALE, x1 * SCALE, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        cx, cy, rx, ry = cx * SCALE, cy * SCALE, rx * SCALE, ry * SCALE
        for y in range(int(cy - ry), int(cy + ry) + 1):
            f = 1 - ((y + 0.5 - cy) / ry) ** 2
            if f > 0:
                dx = rx * math.sqrt(f)
                self.span(y, cx - dx, cx + dx, colour)

    def polygon(self, points, colour):
        pts = [(x * SCALE, y * SCALE) for x, y in points]
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            for (xa, ya), (xb, yb) in zip(pts, pts[1:] + pts[:1]):
                if (ya <= yc) != (yb <= yc):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                self.span(y, a, b, colour)

    def box(self, cx, cy, w, h, angle, colour):
        """A rectangle of w x h centred at (cx, cy), turned by angle radians."""
        c, s = math.cos(angle), math.sin(angle)
        corners = [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)]
        self.polygon([(cx + x * c - y * s, cy + x * s + y * c) for x, y in corners], colour)

    def bytes(self):
        return b"".join(self.rows)


def pig(p, x, y, size, facing=1, stride=0.0, nod=0.0):
    """The pig standing on (x, y), `facing` 1 right or -1 left; `stride` swings its legs."""
    s, f = size, facing
    for i, lx in enumerate((-8, -4, 5, 9)):
        swing = math.sin(stride + (i % 2) * math.pi) * 2.5 * s
        p.rect(x + (lx * f - 1.6) * s + swing, y - 6 * s, x + (lx * f + 1.6) * s + swing, y,
               PIG_DARK)
    p.ellipse(x - 12 * f * s, y - 12 * s, 2 * s, 2 * s, PIG_DARK)  # the tail's curl
    p.ellipse(x, y - 11 * s, 13 * s, 8 * s, PIG)
    hx, hy = x + 12 * f * s, y - 15 * s + nod * s
    p.polygon([(hx - 4 * f * s, hy - 4 * s), (hx - 1 * f * s, hy - 10 * s),
               (hx + 1 * f * s, hy - 4 * s)], PIG_DARK)
    p.ellipse(hx, hy, 6.5 * s, 6 * s, PIG)
    p.ellipse(hx + 5.5 * f * s, hy + 1.5 * s, 2.8 * s, 2.4 * s, PIG_DARK)
    p.ellipse(hx + 5 * f * s, hy + 1.5 * s, 0.6 * s, 0.8 * s, BLACK)
    p.ellipse(hx + 6.5 * f * s, hy + 1.5 * s, 0.6 * s, 0.8 * s, BLACK)
    p.ellipse(hx + 2 * f * s, hy - 2 * s, 1 * s, 1.2 * s, BLACK)


def farmer(p, x, y, size, facing=-1, stride=0.0, aim=0.0):
    """The farmer standing on (x, y) with his gun; `aim` 0 on the shoulder, 1 levelled."""
    s, f = size, facing
    for i, lx in enumerate((-2.5, 2.5)):
        swing = math.sin(stride + i * math.pi) * 3 * s
        p.rect(x + (lx - 1.8) * s + swing, y - 16 * s, x + (lx + 1.8) * s + swing, y, DENIM)
        p.rect(x + (lx - 2.2) * s + swing, y - 2 * s, x + (lx + 2.6 * f) * s + swing, y, BLACK)
    p.rect(x - 5 * s, y - 32 * s, x + 5 * s, y - 15 * s, SHIRT)
    p.rect(x - 4.5 * s, y - 25 * s, x + 4.5 * s, y - 14 * s, DENIM)  # the overalls' bib
    p.ellipse(x, y - 37 * s, 4.5 * s, 5 * s, SKIN)
    p.ellipse(x + 3 * f * s, y - 38 * s, 0.7 * s, 0.9 * s, BLACK)
    p.ellipse(x, y - 41 * s, 9 * s, 1.8 * s, HAT)
    p.rect(x - 4.5 * s, y - 46 * s, x + 4.5 * s, y - 41 * s, HAT)
    # On the shoulder the barrel points up behind him; levelled, straight ahead.
    theta = 2.2 * (1 - aim)
    dx, dy = f * math.cos(theta), -math.sin(theta)
    gx, gy = x + 2 * f * s, y - 27 * s
    p.box(gx + dx * 7 * s, gy + dy * 7 * s, 18 * s, 2 * s, math.atan2(dy, dx), IRON)
    p.rect(x + (2 * f - 1.5) * s, y - 29 * s, x + (2 * f + 1.5) * s, y - 22 * s, SKIN)


def ground(p, horizon, colour=GRASS):
    p.rect(0, 0, WIDTH, horizon, SKY)
    p.rect(0, horizon, WIDTH, HEIGHT, colour)


def barn_inside(p, t):
    """Shot 1: the pig behind the bars of its pen, a strip of daylight through the door."""
    for i in range(0, WIDTH, 16):
        p.rect(i, 0, i + 15, 120, WOOD if (i // 16) % 2 else WOOD_DARK)
    p.polygon([(250, 0), (300, 0), (240, 180), (150, 180)], (200, 150, 96))  # the daylight
    p.rect(0, 118, WIDTH, HEIGHT, HAY)
    for i in range(12):
        x = (i * 53) % WIDTH
        p.rect(x, 130 + (i * 7) % 40, x + 14, 132 + (i * 7) % 40, HAY_DARK)
    zoom = 1.0 + 0.25 * t / SHOTS[1]  # the view closes in on the pig
    pig(p, 150, 150, 2.2 * zoom, facing=1, nod=2 * math.sin(t * 9))
    for i in range(9):
        x = 40 + i * 30
        p.rect(x, 50, x + 5, 170, IRON)
    p.rect(30, 50, 300, 56, IRON)


def barn(p, x, y):
    p.rect(x, y - 70, x + 90, y, BARN)
    p.polygon([(x - 8, y - 70), (x + 45, y - 105), (x + 98, y - 70)], BARN_DARK)
    p.rect(x + 28, y - 48, x + 62, y, (40, 24, 20))  # the open door


def yard(p, t):
    """Shot 2: the farmer walks his rounds past the barn; the pig peeks out of the door."""
    local = t - SHOTS[1]
    ground(p, 100)
    p.rect(0, 96, WIDTH, 100, (110, 180, 80))
    barn(p, 20, 120)
    peek = min(1.0, local / 0.6)
    pig(p, 55 + 16 * peek, 118, 0.95, facing=1, nod=math.sin(local * 12))
    p.rect(20, 72, 48, 120, BARN)  # the door's frame hides the pig's back
    fx = 300 - local * 85
    farmer(p, fx, 165, 2.2, facing=-1, stride=local * 12)


def field(p, t):
    """Shot 3: the pig smashes through the fence and runs off; the farmer gives chase."""
    local = t - SHOTS[2]
    ground(p, 90)
    p.ellipse(60, 92, 70, 14, (96, 170, 60))  # a far hill
    hit = 0.45  # when the pig reaches the fence
    for i in range(10):
        x = 8 + i * 34
        if 4 <= i <= 5 and local > hit:
            # The two planks the pig hits fly up and spin away.
            k = local - hit
            p.box(x + 4 + (i - 4.5) * 60 * k, 130 - 90 * k + 120 * k * k, 8, 44, 7 * k * (i - 4.5),
                  WOOD)
        else:
            p.rect(x, 108, x + 8, 152, WOOD)
    p.rect(0, 116, 136, 121, WOOD_DARK)
    p.rect(208, 116, WIDTH, 121, WOOD_DARK)
    if local <= hit:
        p.rect(136, 116, 208, 121, WOOD_DARK)
    px = 40 + local * 190
    pig(p, px, 157, 1.6, facing=1, stride=local * 22)
    farmer(p, 20 + max(0.0, local - 0.5) * 70, 150, 1.2, facing=1, stride=local * 14, aim=1.0)


def frame(n):
    t = n / FPS
    p = Picture()
    if t < SHOTS[1]:
        barn_inside(p, t)
    elif t < SHOTS[2]:
        yard(p, t)
    else:
        field(p, t)
    return p


def main():
    if sys.argv[1:2] == ["--size"]:
        print(f"{WIDTH * SCALE}x{HEIGHT * SCALE} {FPS} {SECONDS}")
        return
    if sys.argv[1:2] == ["--frame"]:
        p = frame(int(sys.argv[2]))
        with open(sys.argv[3], "wb") as out:
            out.write(f"P6 {p.w} {p.h} 255\n".encode() + p.bytes())
        return
    out = sys.stdout.buffer
    for n in range(int(SECONDS * FPS)):
        out.write(frame(n).bytes())


if __name__ == "__main__":
    main()
