#!/usr/bin/env bash
# Alt + wheel under real X11: Qt's xcb platform reports a wheel turned with Alt held as a horizontal
# turn, which synthesised events do not show. Drives the demo on a private Xvfb server with xdotool
# (XTEST button 4/5 presses with Alt held) and checks, in the state the demo publishes with
# --state-file, that each notch steps one table through depth and that a plain notch does not.
#
#   x11_wheel_check.sh PATH/TO/cc-demo
#
# XVFB and XDOTOOL may name the programs. Exits non-zero with a message on the first mismatch; the
# demo and the X server are stopped on every way out.
set -euo pipefail

demo=${1:?usage: x11_wheel_check.sh PATH/TO/cc-demo}
# shellcheck source=x11_harness.sh
source "$(dirname "$0")/x11_harness.sh"

x11_begin wheel

# --- the X server -------------------------------------------------------------------------------
x11_start_server

# --- the demo -----------------------------------------------------------------------------------
x11_prepare_demo
x11_start_demo
x11_wait_for_main_window

expect() {  # expect NAME VALUE: checks that the state file comes to say NAME=VALUE
    local name=$1 want=$2
    has() { [ "$(value "$name")" = "$want" ]; }
    check "$name=$want" has
}

step() { echo "step: $*"; }

# The pointer over the middle of the grid: wheel events go to the window under the pointer.
"$XDOTOOL" mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2))
pointer_on_main() { [ "$("$XDOTOOL" getmouselocation --shell | sed -n 's/^WINDOW=//p')" = "$window" ]; }
wait_for "the pointer over the main window" pointer_on_main

# The grid view drops depth notches that follow the last processed one within its debounce time
# (100 ms); waiting this long between notches makes each of them count, as it does for a user
# turning the wheel slowly.
NOTCH_GAP=${NOTCH_GAP:-0.3}

# alt_wheel BUTTON: one notch (4: away from the user, 5: toward) with Alt held.
alt_wheel() {
    sleep "$NOTCH_GAP"
    "$XDOTOOL" keydown alt click "$1" keyup alt
}

front0=$(value front)
echo "front table: $front0"

step "Alt + wheel away from the user: one table deeper"
alt_wheel 4
expect front "$((front0 + 1))"

step "Alt + wheel toward the user: one table back"
alt_wheel 5
expect front "$front0"

step "wheel toward the user without Alt: the view scrolls, the front table stays"
sleep "$NOTCH_GAP"
"$XDOTOOL" click 5
# The notch is processed before the Alt notch that follows (events keep their order); that one
# must still step from the same front table.
alt_wheel 4
expect front "$((front0 + 1))"

if [ ${#mismatches[@]} -ne 0 ]; then
    echo "FAIL: ${#mismatches[@]} mismatch(es):" >&2
    printf '  expected %s\n' "${mismatches[@]}" >&2
    exit 1
fi
echo "PASS: Alt + wheel steps through depth with real X11 input"
