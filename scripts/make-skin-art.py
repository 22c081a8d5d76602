#!/usr/bin/env python3
"""Draws the pictures of the demo's two skins (demo/skins/*/banner.png) with nothing but the
standard library, so that the artwork can be made again and changed by anyone.

    scripts/make-skin-art.py            # rewrites the PNG files beside the skins' resource files
"""
import math
import os
import random
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "demo", "skins")
WIDTH, HEIGHT = 1920, 44


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b = pixel(x, y)
            rows += bytes((max(0, min(255, int(r))), max(0, min(255, int(g))), max(0, min(255, int(b)))))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def standard(x, y):
    # Slate, lighter at the top, a teal rule along the bottom and a faint diagonal weave.
    t = y / (HEIGHT - 1)
    base = mix((46, 56, 70), (20, 25, 32), t)
    weave = 6 if ((x + y) // 6) % 2 == 0 and ((x - y) // 6) % 2 == 0 else 0
    glow = 18 * max(0.0, 1.0 - abs(x - 360) / 700.0) * (1 - t)
    c = tuple(v + weave + glow for v in base)
    if y >= HEIGHT - 3:
        c = mix((40, 170, 180), (20, 110, 130), (y - (HEIGHT - 3)) / 2)
    return c


random.seed(7)
STARS = [(random.randrange(WIDTH), random.randrange(HEIGHT - 4), random.random()) for _ in range(260)]
STAR_MAP = {}
for sx, sy, s in STARS:
    STAR_MAP[(sx, sy)] = s
MOON_X, MOON_Y, MOON_R = 1180, 20, 13


def night(x, y):
    # Midnight blue to violet, stars, a crescent moon at the right and a thin gold rule.
    t = y / (HEIGHT - 1)
    across = x / (WIDTH - 1)
    base = mix(mix((10, 14, 40), (36, 16, 62), across), (4, 6, 18), t * 0.7)
    c = base
    s = STAR_MAP.get((x, y))
    if s is not None:
        c = mix(c, (255, 250, 220), 0.45 + 0.55 * s)
    d = math.hypot(x - MOON_X, y - MOON_Y)
    d2 = math.hypot(x - (MOON_X + 6), y - (MOON_Y - 3))
    if d <= MOON_R and d2 > MOON_R - 1:
        edge = min(1.0, MOON_R - d + 0.5)
        c = mix(c, (250, 232, 160), edge)
    elif MOON_R < d < MOON_R + 10 and d2 > MOON_R:
        c = mix(c, (120, 110, 160), 0.12 * (1 - (d - MOON_R) / 10))
    if y >= HEIGHT - 2:
        c = (200, 170, 80) if y == HEIGHT - 2 else (110, 90, 40)
    return c


if __name__ == "__main__":
    write_png(os.path.join(ROOT, "standard", "banner.png"), WIDTH, HEIGHT, standard)
    write_png(os.path.join(ROOT, "night", "banner.png"), WIDTH, HEIGHT, night)
