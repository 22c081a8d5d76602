#!/usr/bin/env bash
# Drives the demo with real X11 input (XTEST events from xdotool, through the X server, Qt's xcb
# platform and the toolkit into the grid view) on a private Xvfb server, and checks after each step
# the state the demo publishes with --state-file.
#
#   x11_input_check.sh PATH/TO/cc-demo
#
# XVFB and XDOTOOL may name the programs. Exits non-zero with a message on the first mismatch; the
# demo and the X server are stopped on every way out.
set -euo pipefail

demo=${1:?usage: x11_input_check.sh PATH/TO/cc-demo}
XVFB=${XVFB:-Xvfb}
XDOTOOL=${XDOTOOL:-xdotool}
STEP_TIMEOUT=${STEP_TIMEOUT:-5}   # seconds a step may take to show in the state file
START_TIMEOUT=${START_TIMEOUT:-30}

work=$(mktemp -d "${TMPDIR:-/tmp}/cc-x11-check.XXXXXX")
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
"$XVFB" -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -auth /dev/null 3>"$work/display" >"$work/xvfb.log" 2>&1 &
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

# cursor=<table>,<column>,<row>
read_cursor() { IFS=, read -r cur_table cur_col cur_row <<<"$(value cursor)"; }
expect() {  # expect NAME VALUE: checks that the state file comes to say NAME=VALUE
    local name=$1 want=$2
    has() { [ "$(value "$name")" = "$want" ]; }
    check "$name=$want" has
}

read_cursor
front0=$(value front)
start_table=$cur_table start_col=$cur_col start_row=$cur_row
[ "$cur_table" = "$front0" ] || fail "the key cursor starts on table $cur_table, not on the front table $front0"

step() { echo "step: $*"; }

# click_at X Y: moves the pointer to the point of the main window, waits until the grid itself is
# under it (a hover preview or a popup string shown for the previous item may cover the point for
# a moment, as it would for a user), then clicks there.
pointer_on_main() { [ "$("$XDOTOOL" getmouselocation --shell | sed -n 's/^WINDOW=//p')" = "$window" ]; }
click_at() {
    "$XDOTOOL" mousemove --window "$window" "$1" "$2"
    check "the grid under the pointer at $1,$2 (no popup covering it)" pointer_on_main
    "$XDOTOOL" click 1
}

step "Right Right: the cursor moves two columns"
"$XDOTOOL" key Right Right
expect cursor "$start_table,$((start_col + 2)),$start_row"
# Moving the key cursor selects the item under it, and only that one.
expect selected 1

step "Down: the cursor moves one row down"
"$XDOTOOL" key Down
expect cursor "$start_table,$((start_col + 2)),$((start_row + 1))"
expect selected 1

step "Shift+Right: the selection extends to two items"
"$XDOTOOL" key shift+Right
expect cursor "$start_table,$((start_col + 3)),$((start_row + 1))"
expect selected 2

step "Ctrl+A: every item of the front table is selected"
"$XDOTOOL" key ctrl+a
front_items=$(value frontItems)
if [ -n "$front_items" ]; then
    expect selected "$front_items"
else
    # Without the front table's item count in the state file: more than the two selected before,
    # at most every item of the library.
    more_selected() { local n; n=$(value selected); [ "${n:-0}" -gt 2 ] && [ "$n" -le "$(value items)" ]; }
    check "more than 2 selected after Ctrl+A" more_selected
fi
echo "  selected=$(value selected)"

step "clicks left and right of the middle: the cursor follows the click and only that item is selected"
mid_y=$((HEIGHT / 2))
click_at $((WIDTH * 2 / 5)) "$mid_y"
expect selected 1
# Any cursor position on the front table, but not the one it had before the click.
cursor_moved() { read_cursor; [ "$cur_table" = "$start_table" ] && [ "$cur_col,$cur_row" != "$((start_col + 3)),$((start_row + 1))" ]; }
check "the cursor on the clicked item" cursor_moved
left_col=$cur_col left_row=$cur_row
echo "  left click: cursor=$(value cursor)"
click_at $((WIDTH * 3 / 5)) "$mid_y"
further_right() { read_cursor; [ "$cur_row" = "$left_row" ] && [ "$cur_col" -gt "$left_col" ]; }
check "the cursor further right on the same row" further_right
expect selected 1
echo "  right click: cursor=$(value cursor)"

step "Return: the item under the cursor opens"
[ -z "$(value opened)" ] || fail "something was opened before Return: $(value opened)"
"$XDOTOOL" key Return
opened_something() { [ -n "$(value opened)" ]; }
check "opened=<name of the item>" opened_something
echo "  opened=$(value opened)"

step "Alt+Page Up: one table deeper"
# Return opened the viewer window; the grid view's window gets the keyboard back.
focus_main
front_before=$(value front)
"$XDOTOOL" key alt+Prior
expect front "$((front_before + 1))"

if [ ${#mismatches[@]} -ne 0 ]; then
    echo "FAIL: ${#mismatches[@]} mismatch(es):" >&2
    printf '  expected %s\n' "${mismatches[@]}" >&2
    exit 1
fi
echo "PASS: keys, selection, clicks, opening and depth navigation work with real X11 input"
