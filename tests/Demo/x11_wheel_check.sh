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
XVFB=${XVFB:-Xvfb}
XDOTOOL=${XDOTOOL:-xdotool}
STEP_TIMEOUT=${STEP_TIMEOUT:-5}   # seconds a step may take to show in the state file
START_TIMEOUT=${START_TIMEOUT:-30}

work=$(mktemp -d "${TMPDIR:-/tmp}/cc-x11-wheel.XXXXXX")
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
