#!/usr/bin/env python3
"""Paints the farm's surface textures into assets/textures as tileable grey PNGs and names them
in the materials that wear them.

The pictures are light greys: the lit shader multiplies the material's colour by them, so a
texture adds grain and pattern while the material keeps its colour.
Every pattern wraps at the picture's edges, so the world-space mapping tiles without seams.
Made from seeded noise, so the files come out the same on any machine:
    python3 tools/make_textures.py
"""
import json
import math
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTURES = os.path.join(HERE, "..", "assets", "textures")
MATERIALS = os.path.join(HERE, "..", "assets", "materials")
SIZE = 128

# Material -> (texture, metres one repeat of the texture covers in the world).
MATERIAL_TEXTURES = {
    "grass": ("grass", 4.0),
    "path": ("dirt", 3.0),
    "dirt": ("dirt", 3.0),
    "fence": ("wood", 1.5),
    "crate": ("wood", 1.0),
    "barn": ("wood", 3.0),
    "trunk": ("wood", 2.0),
    "hay": ("straw", 1.0),
    "crop": ("straw", 2.0),
    "iron": ("metal", 1.5),
    "tractor": ("metal", 2.5),
    "skin": ("skin", 0.8),
    "pig": ("skin", 1.0),
}


def write_png(path, width, height, values, channels=3):
    """values: a flat list of 0..1 floats, `channels` per pixel (1 grey, 3 RGB), top row
    first."""
    rows = bytearray()
    row = width * channels
    for y in range(height):
        rows.append(0)  # no filter
        for v in values[y * row:(y + 1) * row]:
            rows.append(max(0, min(255, int(v * 255.0 + 0.5))))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 0 if channels == 1 else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


class Noise:
    """Value noise on a lattice that wraps every `period` cells, smoothly interpolated."""

    def __init__(self, period, seed):
        rng = random.Random(seed)
        self.period = period
        self.values = [rng.random() for _ in range(period * period)]

    def at(self, u, v):
        """u, v in texture repeats (0..1 covers the picture once); 0..1 out."""
        x, y = u * self.period, v * self.period
        x0, y0 = math.floor(x), math.floor(y)
        fx, fy = x - x0, y - y0
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        p = self.period

        def val(i, j):
            return self.values[(j % p) * p + (i % p)]

        a = val(x0, y0) + (val(x0 + 1, y0) - val(x0, y0)) * sx
        b = val(x0, y0 + 1) + (val(x0 + 1, y0 + 1) - val(x0, y0 + 1)) * sx
        return a + (b - a) * sy


def fbm(seed, octaves=4, base=4):
    layers = [Noise(base << i, seed + i) for i in range(octaves)]

    def at(u, v):
        total, weight, w = 0.0, 0.0, 1.0
        for n in layers:
            total += n.at(u, v) * w
            weight += w
            w *= 0.5
        return total / weight

    return at


def paint(shade):
    """Calls shade(u, v) -> (r, g, b) for every pixel centre."""
    out = []
    for y in range(SIZE):
        for x in range(SIZE):
            out.extend(shade((x + 0.5) / SIZE, (y + 0.5) / SIZE))
    return out


def strokes(picture, rng, count, length, width, direction, spread, amount):
    """Short straight strokes lightening (amount > 0) or darkening the picture, wrapping."""
    for _ in range(count):
        x, y = rng.random() * SIZE, rng.random() * SIZE
        angle = direction + (rng.random() - 0.5) * spread
        dx, dy = math.cos(angle), math.sin(angle)
        a = amount * (0.5 + rng.random())
        n = int(length * (0.6 + 0.8 * rng.random()))
        for s in range(n):
            fade = 1.0 - s / n
            for w in range(width):
                px = int(x + dx * s - dy * w) % SIZE
                py = int(y + dy * s + dx * w) % SIZE
                i = (py * SIZE + px) * 3
                for c in range(3):
                    picture[i + c] = min(1.0, max(0.0, picture[i + c] + a * fade))


def grey(level):
    return (level, level, level)


def grass():
    rng = random.Random(11)
    clumps = fbm(1, 4, 4)
    pic = paint(lambda u, v: grey(0.6 + 0.4 * clumps(u, v)))
    strokes(pic, rng, 2600, 7, 1, -math.pi / 2, 0.9, 0.12)
    strokes(pic, rng, 1800, 6, 1, -math.pi / 2, 0.9, -0.16)
    return pic


def dirt():
    rng = random.Random(12)
    ground = fbm(2, 5, 4)
    pic = paint(lambda u, v: grey(0.62 + 0.38 * ground(u, v)))
    for _ in range(300):  # pebbles
        cx, cy, r = rng.random() * SIZE, rng.random() * SIZE, 0.8 + rng.random() * 1.6
        shade = 0.14 * (1 if rng.random() < 0.5 else -1)
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    i = ((y % SIZE) * SIZE + x % SIZE) * 3
                    for c in range(3):
                        pic[i + c] = min(1.0, max(0.0, pic[i + c] + shade))
    return pic


def wood():
    grain = fbm(3, 3, 4)
    planks = 4  # boards across the picture, each with its own shade and grain offset

    def shade(u, v):
        board = int(v * planks)
        within = v * planks - board
        # Grain runs along the board (u), bent a little by the noise.
        rings = 0.5 + 0.5 * math.sin((within * 2.5 + grain(u * 0.5, v * 2) * 2.5 + board * 1.7)
                                     * 2 * math.pi)
        level = 0.72 + 0.18 * rings + 0.06 * ((board * 37) % 5) / 4
        if within < 0.04 or within > 0.96:  # the gap between boards
            level *= 0.55
        return grey(level)

    return paint(shade)


def straw():
    rng = random.Random(14)
    base = fbm(4, 3, 4)
    pic = paint(lambda u, v: grey(0.7 + 0.2 * base(u, v)))
    strokes(pic, rng, 1400, 30, 1, 0.3, 0.5, 0.14)
    strokes(pic, rng, 1000, 26, 1, 0.3, 0.5, -0.12)
    return pic


def metal():
    rng = random.Random(15)
    brushed = fbm(5, 4, 4)

    def shade(u, v):
        # Stretched along u: the brushed look.
        level = 0.74 + 0.16 * brushed(u * 0.25, v * 2.0) + 0.06 * brushed(u, v)
        return grey(level)

    pic = paint(shade)
    strokes(pic, rng, 60, 40, 1, 0.0, 2 * math.pi, 0.15)  # scratches
    return pic


def skin():
    soft = fbm(6, 3, 2)
    pores = Noise(64, 60)
    return paint(lambda u, v: grey(0.86 + 0.1 * soft(u, v) + 0.04 * pores.at(u, v)))


PAINTERS = {"grass": grass, "dirt": dirt, "wood": wood, "straw": straw, "metal": metal,
            "skin": skin}


def name_in_materials():
    """Adds the texture and its tiling to each material, keeping what else the file says."""
    for material, (texture, tiling) in MATERIAL_TEXTURES.items():
        path = os.path.join(MATERIALS, material + ".json")
        with open(path) as f:
            doc = json.load(f)
        doc.setdefault("properties", {}).update({"texture": texture, "tiling": tiling})
        with open(path, "w") as f:
            f.write(json.dumps(doc) + "\n")


def main():
    os.makedirs(TEXTURES, exist_ok=True)
    for name, painter in PAINTERS.items():
        rgb = painter()
        # Painted in three equal channels; stored as the one the renderer reads.
        write_png(os.path.join(TEXTURES, name + ".png"), SIZE, SIZE, rgb[::3], channels=1)
    name_in_materials()


if __name__ == "__main__":
    main()
