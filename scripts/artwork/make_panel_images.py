#!/usr/bin/env python3
"""Draws the default artwork of the depth scroll bar, the axis description window, the operation pad
and the view-area map.

Writes PNGs under CommonControls/Resources/Images/DepthScrollBar/, .../AxisDescriptionWindow/,
.../OperationPanel/ and .../TopmostViewAreaWindow/.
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
            # A cross mark ("close") on the left; the window letters its caption over the plate.
            if 6 <= x <= 13 and 5 <= y <= 12 and (x - 6 == y - 5 or x - 6 == 12 - y):
                return text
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


PAD_BODY = (20, 31, 49)
PAD_RIM = (70, 110, 150)
BUTTON_KEY = (11, 20, 53)
LOOKS = {"normal": ((40, 80, 120), (180, 220, 255)),
         "push": ((20, 50, 80), (255, 255, 255)),
         "mouseon": ((60, 110, 160), (230, 245, 255)),
         "disabled": ((45, 50, 60), (100, 105, 115))}


def in_triangle(x, y, cx, cy, size, direction):
    """A filled arrow head of the given half-size pointing up, down, left or right."""
    dx, dy = x - cx, y - cy
    if direction in ("left", "right"):
        dx, dy = dy, dx
    along = dy if direction in ("up", "left") else -dy
    # apex at along = -size, base at along = +size / 2
    if along < -size or along > size / 2:
        return False
    return abs(dx) <= (along + size) * 0.6


def glyph(kind, w, h):
    cx, cy = (w - 1) / 2, (h - 1) / 2
    def inside(x, y):
        if kind in ("up", "down", "left", "right"):
            return in_triangle(x, y, cx, cy, 7, kind)
        if kind in ("forward", "backward"):
            d = "up" if kind == "forward" else "down"
            return in_triangle(x, y, cx, cy - 4, 6, d) or in_triangle(x, y, cx, cy + 4, 6, d)
        if kind == "search":
            r = ((x - cx + 2) ** 2 + (y - cy + 2) ** 2) ** 0.5
            return 5 <= r <= 7 or (x - cx > 3 and abs((x - cx) - (y - cy)) <= 1 and x - cx < 9)
        if kind == "select":
            return 9 <= x <= 22 and y in (10, 11, 15, 16, 20, 21)
        if kind == "settings":
            r = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            return 5 <= r <= 8 or (r <= 10 and (abs(x - cx) <= 1 or abs(y - cy) <= 1) and r > 8)
        if kind == "hide":
            return 6 <= x <= 15 and 10 <= y <= 11
        return False
    return inside


def round_button(w, h, key, look, kind, radius):
    plate, mark = LOOKS[look]
    inside = glyph(kind, w, h)
    def px(x, y):
        if inside(x, y):
            return mark
        edge = min(x, y, w - 1 - x, h - 1 - y)
        return mix(plate, (150, 190, 230), 0.5) if edge == 0 else plate
    return rounded(w, h, radius, key, px)


def operation_panel():
    d = os.path.join(ROOT, "OperationPanel")
    def body(x, y):
        if min(x, y, 181 - x, 181 - y) <= 1:
            return PAD_RIM
        r = ((x - 91) ** 2 + (y - 91) ** 2) ** 0.5
        if 62 <= r <= 63:
            return mix(PAD_BODY, PAD_RIM, 0.5)
        return PAD_BODY
    write_png(os.path.join(d, "background.png"), 182, 182, rounded(182, 182, 14, DEPTH_KEY, body))
    buttons = (  # name, size, glyph, keyed (see-through corners in the button key), looks
        ("scroll_forward", (60, 30), "forward", True, 4),
        ("scroll_backward", (60, 30), "backward", True, 4),
        ("scroll_up", (32, 32), "up", True, 4),
        ("scroll_down", (32, 32), "down", True, 4),
        ("scroll_left", (32, 32), "left", False, 4),
        ("scroll_right", (32, 32), "right", False, 4),
        ("search", (32, 32), "search", True, 4),
        ("select", (32, 32), "select", True, 3),
        ("settings", (32, 32), "settings", True, 3),
        ("hide", (22, 22), "hide", True, 3),
    )
    for name, (w, h), kind, keyed, looks in buttons:
        for look in list(LOOKS)[:looks]:
            # The pad's own colour round the unkeyed buttons, whose corners stay painted.
            key = BUTTON_KEY if keyed else PAD_BODY
            write_png(os.path.join(d, f"{name}_{look}.png"), w, h, round_button(w, h, key, look, kind, 8 if w == h else 6))
    for name in ("view_depth", "view_scroll"):
        for checked in (False, True):
            for look, shade in (("normal", 1.0), ("mouseon", 1.25), ("mousedown", 0.7)):
                def px(x, y, checked=checked, shade=shade, name=name):
                    lit = (110, 200, 255) if checked else (60, 90, 120)
                    c = mix((20, 36, 52), lit, 0.35)
                    if name == "view_depth" and 5 <= x <= 14 and y in (7, 8, 12, 13, 17, 18):
                        c = lit
                    if name == "view_scroll" and 4 <= x <= 15 and 7 <= y <= 18 and (x in (4, 15) or y in (7, 18) or (8 <= x <= 11 and 10 <= y <= 14)):
                        c = lit
                    return tuple(min(255, int(v * shade)) for v in c)
                prefix = "checked" if checked else "unchecked"
                write_png(os.path.join(d, f"{name}_{prefix}_{look}.png"), 20, 25, rounded(20, 25, 4, PAD_BODY, px))
    for name, dot in (("size_large", 7.5), ("size_medium", 5.5), ("size_small", 3.5)):
        for look, plate, mark in (("normal", (40, 80, 120), (120, 160, 200)), ("push", (20, 50, 80), (200, 230, 255)),
                                  ("mouseon", (60, 110, 160), (170, 210, 240)), ("selected", (50, 100, 150), (255, 220, 90))):
            def px(x, y, plate=plate, mark=mark, dot=dot):
                r = ((x - 10.5) ** 2 + (y - 10.5) ** 2) ** 0.5
                if r > 10.5:
                    return (0, 0, 0, 0)  # see-through by alpha: the radio buttons have no back colour
                if r <= dot:
                    return mark + (255,)
                if r > 9.5:
                    return (150, 190, 230, 255)
                return plate + (255,)
            write_png(os.path.join(d, f"{name}_{look}.png"), 22, 22, px)


def view_area_window():
    d = os.path.join(ROOT, "TopmostViewAreaWindow")
    def body(x, y):
        if min(x, y, 151 - x, 151 - y) <= 1:
            return PAD_RIM
        if 12 <= x < 140 and 12 <= y < 140:
            return (8, 16, 28)  # the map surface's well
        return PAD_BODY
    write_png(os.path.join(d, "background.png"), 152, 152, rounded(152, 152, 12, DEPTH_KEY, body))


if __name__ == "__main__":
    depth_bar()
    axis_window()
    operation_panel()
    view_area_window()
