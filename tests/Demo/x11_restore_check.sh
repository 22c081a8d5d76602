#!/usr/bin/env bash
# Checks with the real program under a private Xvfb server that the browser opens a folder at its
# newest day, and that the next start of the same folder opens where the user left it: move to
# another table and photo with real keys (xdotool), quit with Ctrl+Q, start again with the same
# configuration folder, and compare what the state file (--state-file) says.
#
#   x11_restore_check.sh PATH/TO/cc-demo
#
# XVFB and XDOTOOL may name the programs. Exits non-zero with a message on the first mismatch; the
# demo and the X server are stopped on every way out.
set -euo pipefail

demo=${1:?usage: x11_restore_check.sh PATH/TO/cc-demo}
XVFB=${XVFB:-Xvfb}
XDOTOOL=${XDOTOOL:-xdotool}
STEP_TIMEOUT=${STEP_TIMEOUT:-10}
START_TIMEOUT=${START_TIMEOUT:-30}

work=$(mktemp -d "${TMPDIR:-/tmp}/cc-x11-restore.XXXXXX")
state="$work/state"
xvfb_pid=""
demo_pid=""

stop() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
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

# --- the photos: four days of June 2024, five pictures each (dates from the file times) ----------
photos="$work/photos"
mkdir -p "$photos"
# A 1x1 PNG.
png_base64='iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC'
for day in 1 2 3 4; do
    for i in 1 2 3 4 5; do
        f="$photos/day${day}_$i.png"
        echo "$png_base64" | base64 -d >"$f"
        touch -d "2024-06-0$day 12:0$i:00" "$f"
    done
done

# --- the X server -------------------------------------------------------------------------------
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

mkdir -p "$work/config" "$work/cache" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb

value() { sed -n "s/^$1=//p" "$state" 2>/dev/null | head -n 1; }

poll() {
    local what=$1; shift
    local deadline=$((SECONDS + STEP_TIMEOUT))
    until "$@"; do
        if [ -n "$demo_pid" ] && ! kill -0 "$demo_pid" 2>/dev/null; then
            local code=0
            wait "$demo_pid" || code=$?
            demo_pid=""
            fail "the demo exited (status $code) while waiting for: $what"
        fi
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
wait_for() { poll "$@" || fail "timed out after ${STEP_TIMEOUT}s waiting for: $1"; }

window=""
find_window() {
    local id
    for id in $(timeout 5 "$XDOTOOL" search --onlyvisible --pid "$demo_pid" 2>/dev/null); do
        eval "$("$XDOTOOL" getwindowgeometry --shell "$id")"
        if [ "${WIDTH:-0}" -ge 1000 ] && [ "${HEIGHT:-0}" -ge 700 ]; then window=$id; return 0; fi
    done
    return 1
}

# start: runs the demo on the folder and waits until its opening position is taken.
start() {
    rm -f "$state"
    "$demo" "$photos" --state-file "$state" --size 1200x800 >>"$work/demo.log" 2>&1 &
    demo_pid=$!
    placed() { [ "$(value ready)" = 1 ] && [ "$(value items)" = 20 ] && [ "$(value placed)" = 1 ]; }
    STEP_TIMEOUT=$START_TIMEOUT wait_for "the demo to load the folder and take its opening position" placed
    wait_for "the demo's main window to be mapped" find_window
    "$XDOTOOL" windowraise "$window"
    "$XDOTOOL" windowfocus --sync "$window"
}

echo "first start"
start
[ "$(value tables)" = 4 ] || fail "expected 4 tables (one per day)"
[ "$(value front)" = 3 ] || fail "the first start opens at the newest day (table 3), not at table $(value front)"
echo "  opened at: front=$(value front) cursorItem=$(value cursorItem)"

echo "move: Alt+Page Down (a day nearer), Right, Right"
"$XDOTOOL" key alt+Next
moved_front() { [ "$(value front)" = 2 ]; }
wait_for "front=2" moved_front
first_item=$(value cursorItem)
"$XDOTOOL" key Right Right
moved_cursor() { [ -n "$(value cursorItem)" ] && [ "$(value cursorItem)" != "$first_item" ]; }
wait_for "the key cursor on another photo" moved_cursor
want_front=$(value front)
want_item=$(value cursorItem)
echo "  left at: front=$want_front cursorItem=$want_item"

echo "Ctrl+Q"
"$XDOTOOL" key ctrl+q
exited() { ! kill -0 "$demo_pid" 2>/dev/null; }
poll "the demo to quit" exited || fail "the demo did not quit on Ctrl+Q"
wait "$demo_pid" || fail "the demo exited with status $?"
demo_pid=""
[ -f "$XDG_CONFIG_HOME/CommonControls/cc-demo.conf" ] || fail "no settings file was written"

echo "second start, same folder and configuration"
start
same_place() { [ "$(value front)" = "$want_front" ] && [ "$(value cursorItem)" = "$want_item" ]; }
poll "front=$want_front cursorItem=$want_item" same_place ||
    fail "the second start is not where the first one was left (front=$want_front cursorItem=$want_item)"
echo "PASS: the folder opened at its newest day, and again where it was left after Ctrl+Q"
