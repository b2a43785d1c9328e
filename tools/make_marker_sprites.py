#!/usr/bin/env python3
"""Writes the minimap's marker shapes as white-on-clear 64 x 64 PNGs under assets/sprites, the
farm's coloured button faces, and the menu's sliced faces (rounded buttons in their normal,
pressed and disabled looks, and the wooden board behind the title).

The UI tints the markers with each marker's colour; the shapes differ so markers read without
colour. A button face carries its own colour, so the button looks right untinted (the hit
button is set back to plain white after its highlight). Standard library only: the PNG is
written by hand (zlib + struct).
"""
import math
import pathlib
import struct
import zlib

SIZE = 64
OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sprites"


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def star(points=5, outer=0.46, inner=0.2):
    pts = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / points
        pts.append((0.5 + r * math.cos(a), 0.5 + r * math.sin(a)))
    return polygon(pts)


SHAPES = {
    "circle": lambda x, y: (x - 0.5) ** 2 + (y - 0.5) ** 2 <= 0.44 ** 2,
    "square": lambda x, y: 0.1 <= x <= 0.9 and 0.1 <= y <= 0.9,
    "triangle": polygon([(0.5, 0.06), (0.94, 0.9), (0.06, 0.9)]),
    "diamond": polygon([(0.5, 0.04), (0.96, 0.5), (0.5, 0.96), (0.04, 0.5)]),
    "star": star(),
    "arrow": polygon([(0.5, 0.04), (0.9, 0.94), (0.5, 0.72), (0.1, 0.94)]),
}


# Button faces: name -> (shape, red, green, blue, alpha), 0..1.
BUTTONS = {
    "button_slap": ("circle", 0.85, 0.3, 0.25, 0.85),
}


def encode(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def png(inside, colour=(1.0, 1.0, 1.0, 1.0)):
    rows = []
    samples = 4  # 4 x 4 supersampling for smooth edges
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            cover = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / SIZE
                    y = (py + (sy + 0.5) / samples) / SIZE
                    cover += inside(x, y)
            r, g, b, a = colour
            row += bytes([round(255 * r), round(255 * g), round(255 * b),
                          round(255 * a * cover / samples ** 2)])
        rows.append(bytes(row))
    return encode(SIZE, SIZE, rows)


# Sliced faces are drawn on a larger square; the UI keeps a border of SLICE of it on each side
# unstretched (the scenes set the same fraction), so the rounded corners stay round.
FACE = 96
SLICE = 0.3
RADIUS = 0.24  # the corners' radius, of the face's side


def rounded(x, y, top=0.0, bottom=1.0, r=RADIUS):
    """Inside a rounded rectangle spanning the whole width and top..bottom (all 0..1)."""
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, top + r), bottom - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and top <= y <= bottom


def button_shade(lift, light, alpha=1.0):
    """A grey face `lift` above its darker lip: lit from above, with a thin bright rim at the
    top. Tinted by the button's colour, the greys become its shades."""
    top = 0.02 + (0.1 - lift)

    def shade(x, y):
        if rounded(x, y, top, 0.98 - lift):
            f = (y - top) / (0.98 - lift - top)
            g = light * (1.0 - 0.22 * f)
            if not rounded(x, y, top + 0.035, 0.98 - lift, RADIUS - 0.02):
                g = min(1.0, g + 0.12)  # the rim catches the light
            return (g, g, g, alpha)
        if rounded(x, y, top, 0.98):
            return (0.45 * light, 0.45 * light, 0.45 * light, alpha)  # the lip under it
        return None
    return shade


def board_shade(x, y):
    """The title's board: planks of warm wood in a darker frame, a nail in each corner."""
    if not rounded(x, y, 0.0, 1.0, 0.12):
        return None
    if not rounded(x, y, 0.07, 0.93, 0.08) or not 0.07 <= x <= 0.93:
        return (0.36, 0.22, 0.1, 1.0)
    for nx in (0.16, 0.84):
        for ny in (0.16, 0.84):
            if (x - nx) ** 2 + (y - ny) ** 2 <= 0.03 ** 2:
                return (0.3, 0.3, 0.32, 1.0)
    plank = int((y - 0.07) / 0.215)
    grain = 0.04 * math.sin(x * 40 + plank * 2.1) + (0.05 if plank % 2 else 0.0)
    if abs((y - 0.07) - (plank + 1) * 0.215) < 0.012 or abs((y - 0.07) - plank * 0.215) < 0.012:
        return (0.42, 0.26, 0.12, 1.0)  # the gap between planks
    return (0.72 + grain, 0.5 + grain, 0.27 + grain * 0.5, 1.0)


SLICED = {
    "button_round": button_shade(0.1, 1.0),
    "button_round_pressed": button_shade(0.02, 0.86),
    "button_round_disabled": button_shade(0.0, 0.78, alpha=0.85),
    "title_board": board_shade,
}


def shaded_png(shade, size=FACE, samples=4):
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    c = shade((px + (sx + 0.5) / samples) / size,
                              (py + (sy + 0.5) / samples) / size)
                    if c:
                        r, g, b, a = r + c[0] * c[3], g + c[1] * c[3], b + c[2] * c[3], a + c[3]
            n = samples * samples
            row += bytes([round(255 * min(1.0, v / a)) if a else 0 for v in (r, g, b)] +
                         [round(255 * a / n)])
        rows.append(bytes(row))
    return encode(size, size, rows)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, inside in SHAPES.items():
        (OUT / f"marker_{name}.png").write_bytes(png(inside))
        print(f"wrote {OUT / f'marker_{name}.png'}")
    for name, (shape, *colour) in BUTTONS.items():
        (OUT / f"{name}.png").write_bytes(png(SHAPES[shape], colour))
        print(f"wrote {OUT / f'{name}.png'}")
    for name, shade in SLICED.items():
        (OUT / f"{name}.png").write_bytes(shaded_png(shade))
        print(f"wrote {OUT / f'{name}.png'}")


if __name__ == "__main__":
    main()
