#!/usr/bin/env python3
"""Writes the game's small synthesised sound effects into assets/sounds as 16-bit mono WAV.

Each effect is a few lines of maths (tone sweeps and noise bursts), so the files can be made
again on any machine: python3 tools/make_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "sounds")


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def envelope(i, n, attack=0.01):
    t = i / n
    a = min(1.0, t / attack) if attack > 0 else 1.0
    return a * (1.0 - t) ** 2


def sweep(seconds, f0, f1, volume=0.6):
    n = int(seconds * RATE)
    phase = 0.0
    out = []
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * f / RATE
        out.append(volume * math.sin(phase) * envelope(i, n))
    return out


def noise(seconds, volume=0.5, seed=1):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    return [volume * (rng.random() * 2 - 1) * envelope(i, n, 0.002) for i in range(n)]


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


write("click", sweep(0.08, 1200, 900, 0.4))
write("slap", mix(noise(0.15, 0.7, 2), sweep(0.1, 300, 120, 0.5)))
write("jump", sweep(0.25, 300, 700, 0.5))
write("bark", mix(sweep(0.18, 500, 250, 0.6), noise(0.12, 0.3, 3)))
write("moo", sweep(0.9, 140, 110, 0.6))
write("cluck", sweep(0.12, 900, 600, 0.5))
write("wood_break", noise(0.4, 0.8, 4))
write("fire", noise(1.0, 0.35, 5))
write("gunshot", mix(noise(0.3, 0.9, 6), sweep(0.2, 150, 60, 0.6)))
write("win", sweep(0.6, 400, 900, 0.5))
write("lose", sweep(0.8, 500, 150, 0.5))
write("neigh", mix(sweep(0.7, 900, 500, 0.5), sweep(0.7, 620, 380, 0.2)))
write("gallop", noise(0.06, 0.6, 7) + [0.0] * int(0.12 * RATE) + noise(0.06, 0.5, 8))
# The farmer's running boots and breath, looped while he chases.
write("chase", (noise(0.08, 0.7, 9) + [0.0] * int(0.17 * RATE) + noise(0.08, 0.6, 10) +
                [0.0] * int(0.17 * RATE)) * 2)
