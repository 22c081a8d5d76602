#!/usr/bin/env python3
"""Draws the default artwork of the depth scroll bar and the axis description window.

Writes PNGs under CommonControls/Resources/Images/DepthScrollBar/ and .../AxisDescriptionWindow/.
Corners and see-through parts are painted in the window's key colour. Run from the repository root.
"""
import os
import struct
import zlib

ROOT = os.path.join("CommonControls", "Resources", "Images")
DEPTH_KEY = (127, 0, 0)
AXIS_KEY = (52, 61, 82)


def write_png(path, w, h, px):
    """px(x, y) gives (r, g, b) or (r, g, b, a); one alpha pixel makes the whole picture RGBA."""
    alpha = any(len(px(x, y)) == 4 for y in range(h) for x in range(w))
    def pixel(x, y):
        p = px(x, y)
        return (p if len(p) == 4 else p + (255,)) if alpha else p
    raw = b"".join(b"\x00" + bytes(c for x in range(w) for c in pixel(x, y)) for y in range(h))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6 if alpha else 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def rounded(w, h, r, key, fill):
    """fill(x, y) inside a rounded rectangle, key outside."""
    def px(x, y):
        cx = r - 1 if x < r else (w - r if x >= w - r else x)
        cy = r - 1 if y < r else (h - r if y >= h - r else y)
        if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
            return key
        return fill(x, y)
    return px


def panel_body(x, y, h):
    base = mix((24, 40, 58), (12, 22, 34), y / max(1, h - 1))
    if x in (0, 151) or x in (1, 150):
        return (70, 110, 150)
    return base


def depth_bar():
    d = os.path.join(ROOT, "DepthScrollBar")
    # Upper piece: rounded top corners, a strip for the resize edge.
    def upper(x, y):
        if y < 20:
            return (40, 70, 100) if y % 4 else (60, 100, 140)
        return panel_body(x, y, 100)
    def upper_px(x, y):
        r = 10
        if y < r and (x < r or x >= 152 - r):
            cx = r - 1 if x < r else 152 - r
            if (x - cx) ** 2 + (y - (r - 1)) ** 2 > r * r:
                return DEPTH_KEY
        return upper(x, y)
    write_png(os.path.join(d, "upper.png"), 152, 100, upper_px)
    write_png(os.path.join(d, "center.png"), 152, 1, lambda x, y: panel_body(x, 50, 100))
    def lower_px(x, y):
        r = 10
        if y >= 100 - r and (x < r or x >= 152 - r):
            cx = r - 1 if x < r else 152 - r
            if (x - cx) ** 2 + (y - (100 - r)) ** 2 > r * r:
                return DEPTH_KEY
        return panel_body(x, y, 100)
    write_png(os.path.join(d, "lower.png"), 152, 100, lower_px)
    # Front / back buttons 14 x 18: an arrow on a rounded plate.
    for name, up in (("backmost", True), ("frontmost", False)):
        for state, plate, arrow in (("normal", (40, 80, 120), (180, 220, 255)),
                                    ("push", (20, 50, 80), (255, 255, 255)),
                                    ("mouseon", (60, 110, 160), (230, 245, 255))):
            def px(x, y, plate=plate, arrow=arrow, up=up):
                yy = y if up else 17 - y
                if 4 <= yy <= 12 and abs(x - 6.5) <= (yy - 4) * 0.6 + 0.5:
                    return arrow
                return plate
            write_png(os.path.join(d, f"{name}_{state}.png"), 14, 18, rounded(14, 18, 3, DEPTH_KEY, px))
    # Date button 16 x 35, checked and unchecked, four looks each.
    for checked in (False, True):
        for state, shade in (("normal", 1.0), ("mouseon", 1.25), ("mousedown", 0.7), ("disabled", 0.45)):
            def px(x, y, checked=checked, shade=shade):
                lit = (110, 200, 255) if checked else (60, 90, 120)
                c = mix((20, 36, 52), lit, 0.35)
                if 4 <= x <= 11 and y in (8, 9, 14, 15, 20, 21, 26, 27):
                    c = lit
                return tuple(min(255, int(v * shade)) for v in c)
            prefix = "checked" if checked else "unchecked"
            write_png(os.path.join(d, f"date_{prefix}_{state}.png"), 16, 35, rounded(16, 35, 4, DEPTH_KEY, px))
    # Front-table markers 8 x 8: triangles pointing at the row, drawn inside the depth view, so
    # see-through by alpha (a key-colour pixel there would punch a hole in the window).
    def marker(right):
        def px(x, y):
            xx = 7 - x if right else x
            if abs(y - 3.5) <= 3.5 - xx * 0.5:
                return (255, 200, 60, 255)
            return (0, 0, 0, 0)
        return px
    write_png(os.path.join(d, "zp-curmkl.png"), 8, 8, marker(False))
    write_png(os.path.join(d, "zp-curmkr.png"), 8, 8, marker(True))


def axis_window():
    d = os.path.join(ROOT, "AxisDescriptionWindow")
    def bg(x, y):
        c = mix((30, 44, 66), (14, 20, 32), y / 269)
        if 36 <= y <= 62 and 30 <= x <= 449:
            c = mix(c, (60, 90, 130), 0.5)
        if (x in (2, 477) and 2 <= y <= 267) or (y in (2, 267) and 2 <= x <= 477):
            c = (90, 130, 170)
        return c
    write_png(os.path.join(d, "background.png"), 480, 270, rounded(480, 270, 12, AXIS_KEY, bg))
    for state, plate, text in (("normal", (50, 80, 115), (224, 224, 192)),
                               ("push", (25, 45, 70), (255, 255, 255)),
                               ("mouseon", (70, 110, 155), (255, 255, 230))):
        def px(x, y, plate=plate, text=text):
            # A cross mark ("close") on the left, a line for the label.
            if 6 <= x <= 13 and 5 <= y <= 12 and (x - 6 == y - 5 or x - 6 == 12 - y):
                return text
            if 20 <= x <= 78 and y == 9:
                return mix(plate, text, 0.6)
            return plate
        write_png(os.path.join(d, f"close_{state}.png"), 86, 18, rounded(86, 18, 5, AXIS_KEY, px))
    # The host's default picture of the axes, 128 x 128.
    def axes(x, y):
        c = (20, 30, 46)
        if y == 100 and 20 <= x <= 110: c = (240, 120, 120)   # X
        if x == 20 and 15 <= y <= 100: c = (120, 240, 120)    # Y
        if abs((100 - y) - (x - 20)) <= 0 and 20 <= x <= 75 and y <= 100: c = (120, 170, 255)  # depth
        return c
    write_png(os.path.join(d, "axes.png"), 128, 128, axes)


if __name__ == "__main__":
    depth_bar()
    axis_window()
