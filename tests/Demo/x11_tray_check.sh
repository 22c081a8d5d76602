#!/usr/bin/env bash
# The command tray in the real demo under Xvfb: F4 opens it; a thumbnail dragged from the grid onto
# its list becomes a row; a row dragged below the next one changes places with it; the copy button
# copies the checked rows into a folder (named on the command line, so no folder dialog opens).
#
#   x11_tray_check.sh PATH/TO/cc-demo
set -euo pipefail

demo=${1:?usage: x11_tray_check.sh PATH/TO/cc-demo}
# shellcheck source=x11_harness.sh
source "$(dirname "$0")/x11_harness.sh"

x11_begin tray
x11_start_server
x11_prepare_demo
# Twelve small photos on one day.
mkdir -p "$work/photos" "$work/copies"
python3 - "$work/photos" <<'PY'
import os, struct, sys, time, zlib
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
base = time.mktime((2024, 5, 1, 12, 0, 0, 0, 0, -1))
for k in range(12):
    w, h = 48, 32
    raw = b''.join(b'\x00' + bytes([(k * 20) % 256, (y * 8) % 256, 120] * w) for y in range(h))
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) + \
          chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')
    path = os.path.join(sys.argv[1], 'p%02d.png' % k)
    open(path, 'wb').write(png)
    os.utime(path, (base + k * 60, base + k * 60))
PY
# The axis window stays closed (it would cover the grid).
mkdir -p "$XDG_CONFIG_HOME/CommonControls"
printf '[AxisDescriptionWindow]\nShowAxisDescriptionWindow=false\n' >"$XDG_CONFIG_HOME/CommonControls/cc-demo.conf"

x11_start_demo "$work/photos" --no-watch --copy-folder "$work/copies"
x11_wait_for_main_window

expect() {
    local name=$1 want=$2
    has() { [ "$(value "$name")" = "$want" ]; }
    check "$name=$want" has
}
step() { echo "step: $*"; }
# A drag the way a hand does it: press, a few moves, release.
drag() {
    local x0=$1 y0=$2 x1=$3 y1=$4 i
    "$XDOTOOL" mousemove "$x0" "$y0"
    "$XDOTOOL" mousedown 1
    for i in 1 2 3 4 5 6 7 8; do
        "$XDOTOOL" mousemove "$((x0 + (x1 - x0) * i / 8))" "$((y0 + (y1 - y0) * i / 8))"
        sleep 0.05
    done
    sleep 0.2
    "$XDOTOOL" mouseup 1
}
# The tray window, raised (no window manager keeps it above the browser).
raise_tray() {
    local id
    for id in $(timeout 5 "$XDOTOOL" search --onlyvisible --pid "$demo_pid" 2>/dev/null); do
        [ "$("$XDOTOOL" getwindowname "$id" 2>/dev/null)" = "コマンドトレイ" ] && "$XDOTOOL" windowraise "$id"
    done
    return 0
}

step "F4 opens the tray"
"$XDOTOOL" key F4
expect tray_visible 1
raise_tray
has_list() { [ -n "$(value tray_list)" ]; }
wait_for "the tray's list on the screen" has_list
IFS=, read -r lx ly lw lh <<<"$(value tray_list)"
echo "  list at $lx,$ly ${lw}x$lh"

step "thumbnails dragged from the grid become rows"
mid_y=$((Y + HEIGHT / 2))
for x in $((X + WIDTH * 2 / 5)) $((X + WIDTH * 3 / 5)); do
    focus_main
    raise_tray
    "$XDOTOOL" mousemove "$x" "$mid_y" click 1
    sleep 0.2
    drag "$x" "$mid_y" "$((lx + lw / 2))" "$((ly + lh - 20))"
    sleep 0.3
done
expect tray_rows 2
first_order=$(value tray_order)
echo "  rows: $first_order"

step "a row dragged below the next one changes places with it"
raise_tray
IFS=, read -r -a row_y <<<"$(value tray_row_y)"
[ "${#row_y[@]}" -ge 2 ] || fail "the state file lists fewer than 2 rows"
# Off the check box: a click there would uncheck the row.
rx=$((lx + 120))
"$XDOTOOL" mousemove "$rx" "${row_y[0]}" click 1
sleep 0.2
drag "$rx" "${row_y[0]}" "$rx" "$((row_y[1] + 6))"
IFS='|' read -r a b <<<"$first_order"
expect tray_order "$b|$a"

step "the copy button copies the checked rows into the folder"
expect tray_checked 2
IFS=, read -r bx by bw bh <<<"$(value tray_button0)"
raise_tray
"$XDOTOOL" mousemove "$((bx + bw / 2))" "$((by + bh / 2))" click 1
copied_two() { [ "$(find "$work/copies" -maxdepth 1 -name '*.png' | wc -l)" -eq 2 ]; }
check "two files in the copy folder" copied_two
expect tray_job_done 2
# The end message is a modal box: Return closes it.
"$XDOTOOL" key Return

if [ ${#mismatches[@]} -ne 0 ]; then
    echo "FAIL: ${#mismatches[@]} mismatch(es):" >&2
    printf '  expected %s\n' "${mismatches[@]}" >&2
    exit 1
fi
echo "PASS: grid thumbnails become tray rows, rows reorder by dragging, checked rows copy to a folder"
