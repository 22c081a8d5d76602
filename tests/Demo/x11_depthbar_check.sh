#!/usr/bin/env bash
# The depth bar and the axis window in the real demo under Xvfb: the axis window opens at first
# start and closes by itself; a click on a depth-bar row brings that day's table to the front and a
# following Right key moves the grid's cursor; Alt+wheel scrolls the bar; F2 hides and shows it.
#
#   x11_depthbar_check.sh PATH/TO/cc-demo
set -euo pipefail

demo=${1:?usage: x11_depthbar_check.sh PATH/TO/cc-demo}
# shellcheck source=x11_harness.sh
source "$(dirname "$0")/x11_harness.sh"

x11_begin depthbar
# DEPTHBAR_FBDIR names a folder where the screen is left as axis.xwd (axis window open) and
# depthbar.xwd (after the click on a row).
x11_start_server ${DEPTHBAR_FBDIR:+-fbdir "$DEPTHBAR_FBDIR"}
keep_screen() { [ -z "${DEPTHBAR_FBDIR:-}" ] || cp "$DEPTHBAR_FBDIR/Xvfb_screen0" "$DEPTHBAR_FBDIR/$1.xwd"; }
x11_prepare_demo
# Photos on 30 different days (their file times), 4 a day, so that the bar has rows to scroll.
mkdir -p "$work/photos"
python3 - "$work/photos" <<'PY'
import os, struct, sys, time, zlib
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
base = time.mktime((2024, 3, 1, 12, 0, 0, 0, 0, -1))
for day in range(30):
    for k in range(4):
        w, h = 48, 32
        raw = b''.join(b'\x00' + bytes([(day * 8) % 256, (y * 8) % 256, 40 * k] * w) for y in range(h))
        png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) + \
              chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')
        path = os.path.join(sys.argv[1], 'd%02d_%d.png' % (day, k))
        open(path, 'wb').write(png)
        t = base + day * 86400 + k * 60
        os.utime(path, (t, t))
PY
# A short countdown, so that the axis window closes by itself within a step.
mkdir -p "$XDG_CONFIG_HOME/CommonControls"
printf '[AxisDescriptionWindow]\nAutoCloseTime=2000\n' >"$XDG_CONFIG_HOME/CommonControls/cc-demo.conf"

x11_start_demo "$work/photos" --no-watch
x11_wait_for_main_window

expect() {
    local name=$1 want=$2
    has() { [ "$(value "$name")" = "$want" ]; }
    check "$name=$want" has
}
step() { echo "step: $*"; }

step "the axis window opens at first start and closes by itself"
expect axisWindowOffered 1
[ "$(value axisWindow)" = 1 ] && keep_screen axis
expect axisWindow 0

step "the depth bar lists every day"
expect tables 30
expect depthBar 1
expect depthRows 30
focus_main
# Without a window manager nothing keeps the owned bar above the window just raised: raise it.
raise_bar() {
    local id
    for id in $(timeout 5 "$XDOTOOL" search --onlyvisible --pid "$demo_pid" 2>/dev/null); do
        [ "$("$XDOTOOL" getwindowname "$id" 2>/dev/null)" = DepthScrollBar ] && "$XDOTOOL" windowraise "$id"
    done
    return 0
}
raise_bar

step "a click on a row brings its table to the front"
IFS=, read -r vx vy vw vh <<<"$(value depthView)"
IFS=, read -r -a rows <<<"$(value depthVisibleRows)"
[ "${#rows[@]}" -ge 4 ] || fail "the state file lists fewer than 4 rows in the depth view"
# The fourth row from the bottom of the view (not the front table's row, which is current).
IFS=: read -r target target_y <<<"${rows[3]}"
[ "$target" != "$(value front)" ] || fail "row $target is already the front table"
"$XDOTOOL" mousemove "$((vx + vw / 2))" "$((vy + target_y))"
"$XDOTOOL" click 1
expect front "$target"
expect depthCurrent "$target"

step "a following Right key moves the grid's cursor"
IFS=, read -r t0 c0 r0 <<<"$(value cursor)"
"$XDOTOOL" key Right
moved() { IFS=, read -r t c r <<<"$(value cursor)"; [ "$c" != "$c0" ] || [ "$t" != "$t0" ]; }
check "the cursor moved from $t0,$c0,$r0" moved

step "Alt+wheel scrolls the bar by three rows"
raise_bar
# The view opens on the newest day, the deepest row: a notch toward the user moves the list three
# rows toward the front.
v0=$(value depthValue)
"$XDOTOOL" mousemove "$((vx + vw / 2))" "$((vy + vh / 2))"
# Hovering makes the row under the pointer current; the wheel then leaves it so.
hovered() { [ "$(value depthCurrent)" != "$target" ]; }
check "the row under the pointer current" hovered
current=$(value depthCurrent)
"$XDOTOOL" keydown alt click 5 keyup alt
expect depthValue "$((v0 + 3))"
expect depthCurrent "$current"

raise_bar
sleep 0.3  # the screen copy only: the X server redraws the raised window
keep_screen depthbar

step "F2 hides and shows the bar"
focus_main
"$XDOTOOL" key F2
expect depthBar 0
"$XDOTOOL" key F2
expect depthBar 1

if [ ${#mismatches[@]} -ne 0 ]; then
    echo "FAIL: ${#mismatches[@]} mismatch(es):" >&2
    printf '  expected %s\n' "${mismatches[@]}" >&2
    exit 1
fi
echo "PASS: the depth bar drives the grid with real X11 input; the axis window closes by itself"
