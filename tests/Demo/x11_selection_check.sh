#!/usr/bin/env bash
# Selection marks on a real window: on a private Xvfb server, Ctrl+A selects the demo's front table,
# then a plain click on one photo leaves it alone selected. The state file says so at once; the
# check then reads what the screen shows (Xvfb keeps its framebuffer in a file with -fbdir) and
# counts the separate areas of the selection mark's colour: exactly one must remain.
#
#   x11_selection_check.sh PATH/TO/cc-demo
#
# Needs python3 to read the framebuffer. KEEP_SCREENSHOTS=DIR keeps the two pictures as PNG files.
# XVFB and XDOTOOL may name the programs. Exits non-zero with a message on the first mismatch; the
# demo and the X server are stopped on every way out.
set -euo pipefail

command -v python3 >/dev/null || { echo "SKIP: python3 is needed to read the screen"; exit 77; }

demo=${1:?usage: x11_selection_check.sh PATH/TO/cc-demo}
# shellcheck source=x11_harness.sh
source "$(dirname "$0")/x11_harness.sh"

x11_begin selection

# --- the X server -------------------------------------------------------------------------------
mkdir -p "$work/fb"
x11_start_server -fbdir "$work/fb"

# --- the demo -----------------------------------------------------------------------------------
x11_prepare_demo
x11_start_demo
x11_wait_for_main_window

# --- reading the screen ---------------------------------------------------------------------------
cat >"$work/marks.py" <<'PY'
import struct, sys, zlib
from collections import Counter

def read_xwd(path):
    data = open(path, 'rb').read()
    f = struct.unpack('>25I', data[:100])
    header_size, bpp, bpl, ncolors = f[0], f[11], f[13 - 1], f[19]
    width, height, byte_order = f[4], f[5], f[7]
    assert bpp == 32, bpp
    off = header_size + ncolors * 12
    return width, height, bpl, data[off:off + bpl * height], byte_order

def pixels(xwd, x0, y0, w, h):
    width, height, bpl, img, order = xwd
    rows = []
    for y in range(y0, min(y0 + h, height)):
        row = img[y * bpl + x0 * 4:y * bpl + (x0 + w) * 4]
        if order == 0:  # LSBFirst: B G R X
            rows.append([(row[i + 2], row[i + 1], row[i]) for i in range(0, len(row), 4)])
        else:
            rows.append([(row[i + 1], row[i + 2], row[i + 3]) for i in range(0, len(row), 4)])
    return rows

def write_png(rows, path):
    h, w = len(rows), len(rows[0])
    raw = b''.join(b'\x00' + bytes(c for p in r for c in p) for r in rows)
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) +
                           chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b''))

def mark_colour(rows):
    c = Counter(p for r in rows for p in r if p[2] > p[0] + 60 and p[2] > p[1] + 30)
    return c.most_common(1)[0][0] if c else None

def components(rows, colour, tol=6, min_area=40, gap=6):
    # Areas of the colour, then areas whose boxes come within `gap` pixels merged: one card's mark
    # is cut into pieces by its picture, its caption and the key cursor's frame, while neighbouring
    # cards stand further apart than that.
    h, w = len(rows), len(rows[0])
    hit = [[all(abs(a - b) <= tol for a, b in zip(p, colour)) for p in r] for r in rows]
    seen = [[False] * w for _ in range(h)]
    boxes = []
    for y in range(h):
        for x in range(w):
            if hit[y][x] and not seen[y][x]:
                stack, area = [(x, y)], 0
                box = [x, y, x, y]
                seen[y][x] = True
                while stack:
                    cx, cy = stack.pop()
                    area += 1
                    box = [min(box[0], cx), min(box[1], cy), max(box[2], cx), max(box[3], cy)]
                    for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                        if 0 <= nx < w and 0 <= ny < h and hit[ny][nx] and not seen[ny][nx]:
                            seen[ny][nx] = True
                            stack.append((nx, ny))
                if area >= min_area:
                    boxes.append(box)
    merged = True
    while merged:
        merged = False
        for i in range(len(boxes)):
            for j in range(i + 1, len(boxes)):
                a, b = boxes[i], boxes[j]
                if a[0] - gap <= b[2] and b[0] - gap <= a[2] and a[1] - gap <= b[3] and b[1] - gap <= a[3]:
                    boxes[i] = [min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3])]
                    del boxes[j]
                    merged = True
                    break
            if merged:
                break
    return len(boxes)

if __name__ == '__main__':
    # marks.py XWD X Y W H PNG [R,G,B]: prints "R,G,B COUNT" (the mark colour found or given, and how
    # many separate areas of it show); writes the window's picture to PNG.
    xwd = read_xwd(sys.argv[1])
    x, y, w, h = map(int, sys.argv[2:6])
    rows = pixels(xwd, x, y, w, h)
    write_png(rows, sys.argv[6])
    colour = tuple(map(int, sys.argv[7].split(','))) if len(sys.argv) > 7 else mark_colour(rows)
    if colour is None:
        print('none 0')
    else:
        print('%d,%d,%d %d' % (colour + (components(rows, colour),)))
PY

# shot NAME [R,G,B]: the main window's picture as $work/NAME.png; prints "R,G,B COUNT": the mark's
# colour (found as the commonest strongly blue colour, or given) and how many separate areas show it.
shot() {
    python3 "$work/marks.py" "$work/fb/Xvfb_screen0" "$X" "$Y" "$WIDTH" "$HEIGHT" "$work/$1.png" ${2:+"$2"}
    if [ -n "${KEEP_SCREENSHOTS:-}" ]; then mkdir -p "$KEEP_SCREENSHOTS"; cp "$work/$1.png" "$KEEP_SCREENSHOTS/"; fi
}

expect() {  # expect NAME VALUE: waits until the state file says NAME=VALUE
    local name=$1 want=$2
    has() { [ "$(value "$name")" = "$want" ]; }
    wait_for "$name=$want" has
}

echo "step: Ctrl+A"
"$XDOTOOL" key ctrl+a
many_selected() { [ "$(value selected)" -gt 1 ]; }
wait_for "more than one selected after Ctrl+A" many_selected
all=$(value selected)
# The frame is put on the window before the key handler returns; give the server a moment anyway.
sleep 0.3
read -r colour marks_all <<<"$(shot select-all)"
echo "  selected=$all, mark colour $colour shows in $marks_all areas"
[ "$colour" != none ] || fail "no selection mark on the screen after Ctrl+A"
[ "$marks_all" -gt 1 ] || fail "Ctrl+A selected $all but the screen shows $marks_all marked areas"

echo "step: a plain click on one photo"
"$XDOTOOL" mousemove --window "$window" $((WIDTH * 2 / 5)) $((HEIGHT / 2))
"$XDOTOOL" click 1
expect selected 1
# Well within the hover preview's delay (700 ms), which would put its own window over the grid.
sleep 0.3
read -r _ marks_one <<<"$(shot after-click "$colour")"
echo "  selected=1, the screen shows $marks_one marked areas"
[ "$marks_one" = 1 ] || fail "after the click one photo is selected but $marks_one show the selection mark"
echo "PASS: after Ctrl+A and a click, the screen shows exactly one selection mark"
