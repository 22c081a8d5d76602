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
XVFB=${XVFB:-Xvfb}
XDOTOOL=${XDOTOOL:-xdotool}
STEP_TIMEOUT=${STEP_TIMEOUT:-5}   # seconds a step may take to show in the state file
START_TIMEOUT=${START_TIMEOUT:-30}

work=$(mktemp -d "${TMPDIR:-/tmp}/cc-x11-selection.XXXXXX")
state="$work/state"
xvfb_pid=""
demo_pid=""

stop() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    # Give it a moment to go, then make sure.
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    local status=$?
    stop "$demo_pid"
    stop "$xvfb_pid"
    if [ "$status" -ne 0 ]; then
        if [ -s "$work/demo.log" ]; then echo "--- demo output (last lines) ---"; tail -n 20 "$work/demo.log"; fi
        if [ -s "$work/xvfb.log" ]; then echo "--- Xvfb output (last lines) ---"; tail -n 10 "$work/xvfb.log"; fi
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

fail() {
    echo "FAIL: $*" >&2
    if [ -f "$state" ]; then echo "state file:" >&2; sed 's/^/  /' "$state" >&2; fi
    exit 1
}

# --- the X server -------------------------------------------------------------------------------
# -displayfd: the server picks a free display number itself and writes it once it accepts clients.
# Access control stays on with an empty authority (-auth /dev/null): only local clients of this
# user reach it, and no cookie file is read or written.
mkdir -p "$work/fb"
"$XVFB" -displayfd 3 -screen 0 1280x900x24 -fbdir "$work/fb" -nolisten tcp -auth /dev/null 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
deadline=$((SECONDS + START_TIMEOUT))
until [ -s "$work/display" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb exited at start"
    [ "$SECONDS" -lt "$deadline" ] || fail "Xvfb did not start within ${START_TIMEOUT}s"
    sleep 0.05
done
export DISPLAY=":$(head -n 1 "$work/display")"
unset XAUTHORITY WAYLAND_DISPLAY
echo "Xvfb running on $DISPLAY"

# --- the demo -----------------------------------------------------------------------------------
# Private configuration, cache and runtime folders: the check neither reads nor changes the user's.
mkdir -p "$work/config" "$work/cache" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb
"$demo" --state-file "$state" --size 1200x800 >"$work/demo.log" 2>&1 &
demo_pid=$!

# The value of one "name=value" line of the state file (the file is replaced atomically).
value() { sed -n "s/^$1=//p" "$state" 2>/dev/null | head -n 1; }

# poll DESCRIPTION COMMAND...: polls until COMMAND succeeds (0) or the step times out (1); a demo
# that dies ends the check at once.
poll() {
    local what=$1; shift
    local deadline=$((SECONDS + STEP_TIMEOUT))
    until "$@"; do
        if ! kill -0 "$demo_pid" 2>/dev/null; then
            local code=0
            wait "$demo_pid" || code=$?
            demo_pid=""
            fail "the demo exited (status $code$([ "$code" -gt 128 ] && echo ", signal $((code - 128))")) while waiting for: $what"
        fi
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
# wait_for: a condition the rest of the check cannot do without.
wait_for() { poll "$@" || fail "timed out after ${STEP_TIMEOUT}s waiting for: $1"; }
# check: an expectation; a mismatch is reported and the check goes on, so that one run shows every
# mismatch. The exit status tells whether there was any.
mismatches=()
check() {
    if ! poll "$@"; then
        mismatches+=("$1")
        echo "  MISMATCH: expected $1, state: $(tr '\n' ' ' <"$state")"
    fi
}

is_ready() { [ "$(value ready)" = 1 ]; }
STEP_TIMEOUT=$START_TIMEOUT wait_for "the demo to load (ready=1)" is_ready
echo "demo ready: $(tr '\n' ' ' <"$state")"

# The main window: the visible window of the demo's process that is the size asked for.
window=""
find_window() {
    local id
    for id in $(timeout 5 "$XDOTOOL" search --onlyvisible --pid "$demo_pid" 2>/dev/null); do
        eval "$("$XDOTOOL" getwindowgeometry --shell "$id")"
        if [ "${WIDTH:-0}" -ge 1000 ] && [ "${HEIGHT:-0}" -ge 700 ]; then window=$id; return 0; fi
    done
    return 1
}
wait_for "the demo's main window to be mapped" find_window
eval "$("$XDOTOOL" getwindowgeometry --shell "$window")"
echo "main window $window at ${X},${Y} size ${WIDTH}x${HEIGHT}"

# No window manager runs, so focus is set directly (windowactivate needs one).
focus_main() {
    "$XDOTOOL" windowraise "$window"
    "$XDOTOOL" windowfocus --sync "$window"
}
focus_main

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
