#!/usr/bin/env bash
# The command tray in the real demo under Xvfb: F4 opens it; a thumbnail dragged from the grid onto
# its list becomes a row; a row dragged below the next one changes places with it; the copy button
# copies the checked rows into a folder (named on the command line, so no folder dialog opens) and
# the end message reports both.
#
# Without a window manager nothing keeps the tray above the browser, and it opens over the photos:
# the check moves it aside and raises it before each drag.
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
# The tray's window (tray_id), found by its title.
tray_id=""
find_tray() {
    local id
    for id in $(timeout 5 "$XDOTOOL" search --onlyvisible --pid "$demo_pid" 2>/dev/null); do
        [ "$("$XDOTOOL" getwindowname "$id" 2>/dev/null)" = "コマンドトレイ" ] && tray_id=$id && return 0
    done
    return 1
}
# No window manager keeps the tray above the browser: raised by hand after the browser is focused.
raise_tray() { "$XDOTOOL" windowraise "$tray_id"; }

step "F4 opens the tray"
"$XDOTOOL" key F4
expect tray_visible 1
wait_for "the tray's window" find_tray
has_list() { [ -n "$(value tray_list)" ]; }
wait_for "the tray's list on the screen" has_list
IFS=, read -r lx ly lw lh <<<"$(value tray_list)"
# The tray opens centred on the screen, over the photos the drags start from: moved below them first,
# as a user would.
"$XDOTOOL" windowmove "$tray_id" 40 500
list_moved() { [ "$(value tray_list)" != "$lx,$ly,$lw,$lh" ]; }
wait_for "the tray's list to follow its window" list_moved
IFS=, read -r lx ly lw lh <<<"$(value tray_list)"
echo "  list at $lx,$ly ${lw}x$lh"

step "thumbnails dragged from the grid become rows"
mid_y=$((Y + HEIGHT / 2))
rows=0
for x in $((X + WIDTH * 2 / 5)) $((X + WIDTH * 3 / 5)); do
    focus_main
    raise_tray
    # Pressing on a photo selects it; no click first (with the press it would be a double click,
    # which opens the viewer).
    drag "$x" "$mid_y" "$((lx + lw / 2))" "$((ly + lh - 20))"
    rows=$((rows + 1))
    expect tray_rows "$rows"
done
first_order=$(value tray_order)
echo "  rows: $first_order"

step "a row dragged below the next one changes places with it"
raise_tray
IFS=, read -r -a row_y <<<"$(value tray_row_y)"
[ "${#row_y[@]}" -ge 2 ] || fail "the state file lists fewer than 2 rows"
# Off the check box: a click there would uncheck the row.
rx=$((lx + 120))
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
# The end message is a modal box (the run's counts are taken once it is closed): Return closes it.
box=""
end_message() {
    local id
    for id in $(timeout 5 "$XDOTOOL" search --onlyvisible --pid "$demo_pid" 2>/dev/null); do
        [ "$("$XDOTOOL" getwindowname "$id" 2>/dev/null)" = "フォルダへコピー" ] && box=$id && return 0
    done
    return 1
}
wait_for "the end message" end_message
"$XDOTOOL" windowfocus --sync "$box"
"$XDOTOOL" key Return
expect tray_job_done 2
expect tray_job_failed 0

if [ ${#mismatches[@]} -ne 0 ]; then
    echo "FAIL: ${#mismatches[@]} mismatch(es):" >&2
    printf '  expected %s\n' "${mismatches[@]}" >&2
    exit 1
fi
echo "PASS: grid thumbnails become tray rows, rows reorder by dragging, checked rows copy to a folder"
