#!/usr/bin/env python3
"""Writes the minimap's marker shapes as white-on-clear 64 x 64 PNGs under assets/sprites, and
the farm's coloured button faces.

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
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, inside in SHAPES.items():
        (OUT / f"marker_{name}.png").write_bytes(png(inside))
        print(f"wrote {OUT / f'marker_{name}.png'}")
    for name, (shape, *colour) in BUTTONS.items():
        (OUT / f"{name}.png").write_bytes(png(SHAPES[shape], colour))
        print(f"wrote {OUT / f'{name}.png'}")


if __name__ == "__main__":
    main()
