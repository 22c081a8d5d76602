#!/usr/bin/env python3
"""Draws the pictures of the splash and version windows (CommonControls/Resources/Images/
StartupWindow and VersionInfoWindow) with nothing but the standard library.

    scripts/artwork/make_dialog_images.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "CommonControls", "Resources", "Images")
KEY = (52, 61, 82)  # the state images' key colour: see-through corners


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
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def rounded(width, height, radius, inside):
    def pixel(x, y):
        cx = min(max(x, radius), width - 1 - radius)
        cy = min(max(y, radius), height - 1 - radius)
        if (x - cx) ** 2 + (y - cy) ** 2 > radius * radius:
            return KEY
        return inside(x, y)
    return pixel


def background(top, bottom, accent, light):
    def inside(x, y):
        t = y / 269.0
        c = mix(top, bottom, t)
        # a soft arc of light across the upper half
        d = abs(math.hypot(x - 120, y + 260) - 330)
        if d < 40:
            c = mix(c, light, (1 - d / 40.0) * 0.35)
        if 40 <= y <= 41 and 12 <= x <= 468:
            c = accent
        return c
    return rounded(480, 270, 10, inside)


def button(base, edge, width, height):
    def inside(x, y):
        if x == 0 or y == 0 or x == width - 1 or y == height - 1:
            return edge
        return mix(base, (255, 255, 255), 0.25 * (1 - y / float(height)))
    return rounded(width, height, 3, inside)


def progress(frame):
    def pixel(x, y):
        c = (20, 38, 58)
        if y in (0, 9) or x in (0, 85):
            return (70, 104, 132)
        cell = (x - 2) // 9
        if 0 <= cell < 9 and (x - 2) % 9 < 7 and 2 <= y <= 7:
            age = (frame - cell) % 9
            return mix((120, 190, 240), c, min(1.0, age / 4.0))
        return c
    return pixel


def main():
    splash = os.path.join(ROOT, "StartupWindow")
    write_png(os.path.join(splash, "background.png"), 480, 270,
              background((214, 228, 240), (168, 196, 220), (57, 87, 113), (255, 255, 255)))
    for frame in range(9):
        write_png(os.path.join(splash, "splash_loading%02d.png" % frame), 86, 10, progress(frame))
    for name, base in (("normal", (120, 150, 176)), ("mouseon", (140, 176, 206)), ("push", (90, 118, 142))):
        write_png(os.path.join(splash, "cancel_%s.png" % name), 88, 20, button(base, (57, 87, 113), 88, 20))

    version = os.path.join(ROOT, "VersionInfoWindow")
    write_png(os.path.join(version, "background.png"), 480, 270,
              background((0, 52, 92), (0, 24, 44), (99, 161, 210), (120, 180, 230)))
    for name, base in (("normal", (24, 74, 114)), ("mouseon", (40, 100, 150)), ("push", (12, 50, 80))):
        write_png(os.path.join(version, "close_%s.png" % name), 86, 18, button(base, (99, 161, 210), 86, 18))
        write_png(os.path.join(version, "modules_%s.png" % name), 18, 18, button(base, (99, 161, 210), 18, 18))


if __name__ == "__main__":
    main()
