#!/usr/bin/env bash
# The small command tray under real X11: Shift+F4 opens it over the browser; thumbnails selected in
# the grid and dragged onto it become its items; a click and a Ctrl+click highlight two of them and
# Delete unregisters exactly those two; Delete with nothing highlighted changes nothing.
#
#   x11_smalltray_check.sh PATH/TO/cc-demo
#
# XVFB and XDOTOOL may name the programs. SMALLTRAY_SHOT=FILE.xwd keeps the screen with the tray.
# Exits non-zero with a message on the first mismatch; the demo and the X server are stopped on
# every way out.
set -euo pipefail

demo=${1:?usage: x11_smalltray_check.sh PATH/TO/cc-demo}
# shellcheck source=x11_harness.sh
source "$(dirname "$0")/x11_harness.sh"

x11_begin smalltray
mkdir -p "$work/fb"
x11_start_server -fbdir "$work/fb"
x11_prepare_demo
x11_start_demo
x11_wait_for_main_window

tray_shown() { [ "$(value smallTray)" = 1 ]; }
items_are() { [ "$(value smallTrayItems)" = "$1" ]; }
items_above() { [ "$(value smallTrayItems)" -gt "$1" ]; }
selected_are() { [ "$(value smallTraySelected)" = "$1" ]; }
targets_are() { [ "$(value targets)" = "$1" ]; }

echo "step: Shift+F4 opens the small tray"
"$XDOTOOL" key shift+F4
wait_for "the small tray to be shown" tray_shown
IFS=, read -r tx ty tw th <<<"$(value smallTrayBounds)"
echo "  tray at $tx,$ty size ${tw}x$th"

# No window manager keeps the tray above the browser: raised by hand after the browser is focused.
raise_tray() {
    local id
    for id in $(timeout 5 "$XDOTOOL" search --onlyvisible --pid "$demo_pid" 2>/dev/null); do
        eval "$("$XDOTOOL" getwindowgeometry --shell "$id" | sed 's/^/T/')"
        [ "$TX,$TY,$TWIDTH,$THEIGHT" = "$tx,$ty,$tw,$th" ] && "$XDOTOOL" windowraise "$id"
    done
    return 0
}

echo "step: the front table's thumbnails dragged from the grid onto the tray"
focus_main
"$XDOTOOL" key ctrl+a
raise_tray
gx=$((X + WIDTH * 2 / 5)); gy=$((Y + HEIGHT / 2))
# Away from the tray: the grid's photo under the pointer must not be covered by it.
if [ "$gx" -ge "$tx" ] && [ "$gx" -lt $((tx + tw)) ] && [ "$gy" -ge "$ty" ] && [ "$gy" -lt $((ty + th)) ]; then
    gx=$((X + WIDTH / 5))
fi
"$XDOTOOL" mousemove "$gx" "$gy"
"$XDOTOOL" mousedown 1
for k in 1 2 3 4 5 6 7 8; do
    "$XDOTOOL" mousemove $((gx + (tx + tw / 2 - gx) * k / 8)) $((gy + (ty + th / 2 - gy) * k / 8))
    sleep 0.1
done
sleep 0.3
"$XDOTOOL" mouseup 1
wait_for "the dragged thumbnails to become the tray's items" items_above 2
count=$(value smallTrayItems)
echo "  $count items, $(value targets) targets"
[ "$(value targets)" = "$count" ] || fail "the tray shows $count items for $(value targets) targets"

echo "step: a click and a Ctrl+click highlight two thumbnails"
# Cells of 40 px from the view's corner (the view starts at 29,7 in the tray, its cells 2 px in).
"$XDOTOOL" mousemove $((tx + 29 + 2 + 20)) $((ty + 7 + 2 + 20))
"$XDOTOOL" click 1
"$XDOTOOL" mousemove $((tx + 29 + 2 + 60)) $((ty + 7 + 2 + 20))
"$XDOTOOL" keydown ctrl click 1 keyup ctrl
wait_for "two highlighted thumbnails" selected_are 2
if [ -n "${SMALLTRAY_SHOT:-}" ]; then cp "$work/fb/Xvfb_screen0" "$SMALLTRAY_SHOT"; fi

echo "step: Delete unregisters exactly those two"
"$XDOTOOL" key Delete
check "two fewer items" items_are $((count - 2))
check "two fewer targets" targets_are $((count - 2))
check "no highlighted thumbnail left" selected_are 0

echo "step: Delete with nothing highlighted changes nothing"
"$XDOTOOL" key Delete
sleep 0.3
check "the items kept" items_are $((count - 2))
check "the targets kept" targets_are $((count - 2))

[ "${#mismatches[@]}" = 0 ] || fail "${#mismatches[@]} mismatch(es): ${mismatches[*]}"
echo "PASS: the small tray takes dragged thumbnails and Delete unregisters the highlighted ones"
