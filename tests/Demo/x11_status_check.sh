#!/usr/bin/env bash
# The skins and the status line with the real program on a private Xvfb server:
#  - F6 switches the banner to the next skin, and the choice survives a restart (Ctrl+Q, start again
#    with the same configuration folder);
#  - opening a photo (Enter) draws the line window from the thumbnail to the viewer: a window with an
#    X shape (only the line is part of it), whose input passes through: a press beside the line and
#    one on the line both reach the browser's view below.
#
#   x11_status_check.sh PATH/TO/cc-demo
#
# Needs python3 (pictures, the screen) and xwininfo. KEEP_SCREENSHOTS=DIR keeps the screens of both
# skins and of the line as PNG files. XVFB and XDOTOOL may name the programs.
set -euo pipefail

command -v python3 >/dev/null || { echo "SKIP: python3 is needed"; exit 77; }
command -v xwininfo >/dev/null || { echo "SKIP: xwininfo is needed"; exit 77; }

demo=${1:?usage: x11_status_check.sh PATH/TO/cc-demo}
# shellcheck source=x11_harness.sh
source "$(dirname "$0")/x11_harness.sh"

x11_begin status
mkdir -p "$work/fb"
x11_start_server -fbdir "$work/fb"

cat >"$work/screen.py" <<'PY'
import struct, sys, zlib

def write_png(rows, path):
    h, w = len(rows), len(rows[0])
    raw = b''.join(b'\x00' + bytes(c for p in r for c in p) for r in rows)
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) +
                           chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b''))

if sys.argv[1] == 'write':
    # screen.py write PATH R,G,B: a 320x240 picture with a light frame
    r, g, b = map(int, sys.argv[3].split(','))
    write_png([[(240, 240, 240) if x < 6 or y < 6 or x > 313 or y > 233 else (r, g, b) for x in range(320)]
               for y in range(240)], sys.argv[2])
else:
    # screen.py shot XWD PNG: the whole screen as a PNG
    data = open(sys.argv[2], 'rb').read()
    f = struct.unpack('>25I', data[:100])
    header, bpl, ncolors, width, height, order = f[0], f[12], f[19], f[4], f[5], f[7]
    img = data[header + ncolors * 12:]
    rows = []
    for y in range(height):
        row = img[y * bpl:y * bpl + width * 4]
        rows.append([(row[i + 2], row[i + 1], row[i]) if order == 0 else (row[i + 1], row[i + 2], row[i + 3])
                     for i in range(0, len(row), 4)])
    write_png(rows, sys.argv[3])
PY
shot() {
    [ -n "${KEEP_SCREENSHOTS:-}" ] || return 0
    mkdir -p "$KEEP_SCREENSHOTS"
    python3 "$work/screen.py" shot "$work/fb/Xvfb_screen0" "$KEEP_SCREENSHOTS/status-$1.png"
}

x11_prepare_demo
# The axis description window of the first start is not what this check is about: it stays closed,
# so the presses below meet only the line window and the browser.
mkdir -p "$XDG_CONFIG_HOME/CommonControls"
printf '[AxisDescriptionWindow]\nShowAxisDescriptionWindow=false\n' >"$XDG_CONFIG_HOME/CommonControls/cc-demo.conf"
mkdir -p "$work/photos"
i=0
for colour in 200,60,60 60,160,90 70,110,210 220,180,60 150,80,190 60,170,180; do
    i=$((i + 1))
    python3 "$work/screen.py" write "$work/photos/photo$i.png" "$colour"
    touch -d "2024-06-03 12:0$i:00" "$work/photos/photo$i.png"
done

# The line stays two minutes, long enough to look at it from outside.
x11_start_demo "$work/photos" --status-ms 120000 --no-watch
x11_wait_for_main_window
is_placed() { [ "$(value items)" = 6 ]; }
wait_for "six photos" is_placed
check "the default skin at the first start" eval '[ "$(value skin)" = スタンダード ]'
sleep 0.3
shot skin-standard

echo "step: F6"
focus_main
"$XDOTOOL" key F6
check "the night skin after F6" eval '[ "$(value skin)" = ナイト ]'
sleep 0.3
shot skin-night

echo "step: Enter opens the photo on the cursor; the line runs to the viewer"
focus_main
"$XDOTOOL" key Return
has_line() { [ -n "$(value line)" ]; }
wait_for "the line window (line= in the state file)" has_line
IFS=, read -r lx ly lw lh <<<"$(value line)"
echo "  line window at $lx,$ly size ${lw}x$lh"
line_window=""
find_line_window() { line_window=$(timeout 5 "$XDOTOOL" search --onlyvisible --name '^LineAnimationWindow$' 2>/dev/null | head -n 1); [ -n "$line_window" ]; }
wait_for "the line window to be mapped" find_line_window
shape=$(xwininfo -shape -id "$line_window")
echo "$shape" | grep -i "shape" | sed 's/^/  /'
# xwininfo says "No window shape defined" for a plain rectangle.
echo "$shape" | grep -q "Window shape extents" || fail "the line window has no X shape: $shape"
# The rectangles of the shapes: the bounding shape is the line (a thin sliver of the box), the input
# shape is empty (input passes through even on the line).
cat >"$work/shape.py" <<'PY'
import ctypes, ctypes.util, sys
class XRectangle(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort), ("height", ctypes.c_ushort)]
x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xext = ctypes.CDLL(ctypes.util.find_library("Xext") or "libXext.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
xext.XShapeGetRectangles.restype = ctypes.POINTER(XRectangle)
xext.XShapeGetRectangles.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
dpy = x11.XOpenDisplay(None)
for kind in (0, 2):  # ShapeBounding, ShapeInput
    count, ordering = ctypes.c_int(), ctypes.c_int()
    rects = xext.XShapeGetRectangles(dpy, int(sys.argv[1]), kind, ctypes.byref(count), ctypes.byref(ordering))
    area = sum(rects[i].width * rects[i].height for i in range(count.value))
    print(count.value, area, end=" ")
print()
PY
if read -r bound_rects bound_area input_rects input_area < <(python3 "$work/shape.py" "$line_window" 2>/dev/null); then
    echo "  bounding shape: $bound_rects rectangles, $bound_area pixels; input shape: $input_rects rectangles"
    [ "$bound_rects" -gt 1 ] && [ "$bound_area" -lt $((lw * lh / 10)) ] || fail "the line window's shape is not the line ($bound_rects rectangles, $bound_area pixels)"
    [ "$input_area" -eq 0 ] || fail "the line window takes input ($input_area pixels of input shape)"
else
    echo "  (libXext not usable from python: the shape's rectangles are not counted)"
fi
sleep 0.3
shot line

# The line runs from the top-left corner of its box to the bottom-right one, or between the other
# two corners; a point on it near the thumbnail, and one 12 pixels beside it.
# The viewer opens over the browser, under most of the line: it is moved aside, so that what lies
# under the line is the browser's view.
viewer_window=""
find_viewer() {
    local id
    for id in $(timeout 5 "$XDOTOOL" search --onlyvisible --pid "$demo_pid" 2>/dev/null); do
        [ "$id" = "$window" ] || [ "$id" = "$line_window" ] && continue
        eval "$("$XDOTOOL" getwindowgeometry --shell "$id")"
        if [ "${WIDTH:-0}" -ge 300 ]; then viewer_window=$id; return 0; fi
    done
    return 1
}
wait_for "the viewer window" find_viewer
"$XDOTOOL" windowmove "$viewer_window" 1100 700
viewer_moved() { eval "$("$XDOTOOL" getwindowgeometry --shell "$viewer_window")"; [ "${X:-0}" -ge 1100 ]; }
wait_for "the viewer to move aside" viewer_moved
press_at() {
    local x=$1 y=$2
    "$XDOTOOL" mousemove --sync "$x" "$y" click 1
}
press_reached() { [ "$(value gridPress)" = "$1,$2" ]; }
read -r on_x on_y off_x off_y <<<"$(python3 - "$lx" "$ly" "$lw" "$lh" "$(value lineFrom)" <<'PY'
import sys
x, y, w, h = map(int, sys.argv[1:5])
fx, fy = map(int, sys.argv[5].split(','))
tx, ty = (x + w if fx == x else x), (y + h if fy == y else y)
# Near the thumbnail end: the viewer may cover the far end.
steps = max(abs(tx - fx), abs(ty - fy))
along = min(24, steps // 2)
px, py = fx + (tx - fx) * along // steps, fy + (ty - fy) * along // steps
# Perpendicular-ish: move along the shorter axis of the box, away from the line.
ox, oy = (px, py + 12) if w >= h else (px + 12, py)
print(px, py, ox, oy)
PY
)"
echo "step: a press beside the line ($off_x,$off_y) reaches the view below"
press_at "$off_x" "$off_y"
check "a press beside the line reaches the view" press_reached "$off_x" "$off_y"
echo "step: a press on the line ($on_x,$on_y) reaches the view below too"
press_at "$on_x" "$on_y"
check "a press on the line reaches the view" press_reached "$on_x" "$on_y"

echo "step: Ctrl+Q and a new start with the same settings"
focus_main
"$XDOTOOL" key ctrl+q
gone() { ! kill -0 "$demo_pid" 2>/dev/null; }
deadline=$((SECONDS + STEP_TIMEOUT))
until gone; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the demo did not quit on Ctrl+Q"
    sleep 0.05
done
wait "$demo_pid" || fail "the demo did not exit cleanly"
demo_pid=""
rm -f "$state"
x11_start_demo "$work/photos" --no-watch
x11_wait_for_main_window
check "the night skin again after the restart" eval '[ "$(value skin)" = ナイト ]'

if [ "${#mismatches[@]}" -ne 0 ]; then
    echo "FAIL: ${#mismatches[@]} mismatch(es): ${mismatches[*]}"
    exit 1
fi
echo "PASS: F6 switches the skin and the choice survives a restart; the line window is shaped and lets input through"
