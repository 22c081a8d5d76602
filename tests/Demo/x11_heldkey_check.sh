#!/usr/bin/env bash
# A held key on a real window: on a private Xvfb server (whose keyboard repeats a held key), the
# demo shows a folder of many days (one table each); Alt + Page Up is held for 2 s and released.
# The X server's repeats arrive while the depth steps animate; the view must not play them out
# one animation after another: the front table must come to rest within 0.3 s of the release.
#
#   x11_heldkey_check.sh PATH/TO/cc-demo
#
# Needs python3 to write the photos.
# XVFB and XDOTOOL may name the programs. Exits non-zero with a message on the first mismatch; the
# demo and the X server are stopped on every way out.
set -euo pipefail

command -v python3 >/dev/null || { echo "SKIP: python3 is needed to write the photos"; exit 77; }

demo=${1:?usage: x11_heldkey_check.sh PATH/TO/cc-demo}
XVFB=${XVFB:-Xvfb}
XDOTOOL=${XDOTOOL:-xdotool}
STEP_TIMEOUT=${STEP_TIMEOUT:-5}   # seconds a step may take to show in the state file
START_TIMEOUT=${START_TIMEOUT:-30}

work=$(mktemp -d "${TMPDIR:-/tmp}/cc-x11-heldkey.XXXXXX")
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
# 60 photos, each taken on a day of its own: 60 tables.
mkdir -p "$work/photos"
python3 - "$work/photos" <<'PY'
import os, struct, sys, time, zlib
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
for i in range(60):
    w = h = 32
    raw = b''.join(b'\x00' + bytes([(i * 40) % 256, (y * 8) % 256, 200] * w) for y in range(h))
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) + \
          chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')
    path = os.path.join(sys.argv[1], 'photo%02d.png' % i)
    open(path, 'wb').write(png)
    when = time.time() - (i + 1) * 86400
    os.utime(path, (when, when))
PY
"$demo" "$work/photos" --no-watch --state-file "$state" --size 1200x800 >"$work/demo.log" 2>&1 &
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

# A folder opens at its newest day (the deepest table); the hold starts from the first one.
is_placed() { [ "$(value placed)" = 1 ]; }
wait_for "the view to take its opening place" is_placed
"$XDOTOOL" key alt+Home
at_first_table() { [ "$(value front)" = 0 ]; }
wait_for "Alt+Home to bring the first table to the front" at_first_table

# --- holding the key ------------------------------------------------------------------------------
now_ms() { date +%s%3N; }
front_start=$(value front)
echo "step: Alt+Page Up held for 2 s (front=$front_start)"
"$XDOTOOL" keydown alt+Prior
sleep 2
"$XDOTOOL" keyup alt+Prior
released=$(now_ms)

# Watch the front table for 3 s after the release; note when it last changed.
last_front=$(value front) last_change=$released
while [ $(($(now_ms) - released)) -lt 3000 ]; do
    kill -0 "$demo_pid" 2>/dev/null || fail "the demo exited while the key was held"
    f=$(value front)
    if [ -n "$f" ] && [ "$f" != "$last_front" ]; then last_front=$f last_change=$(now_ms); fi
    sleep 0.02
done
settled=$((last_change - released))
echo "  front $front_start -> $last_front; last change ${settled} ms after the release"
[ "$last_front" -gt $((front_start + 3)) ] || fail "holding the key moved the front table only from $front_start to $last_front"
[ "$last_front" -lt 59 ] || fail "the held key reached the last table; the check needs a deeper folder"
[ "$settled" -le 300 ] || fail "the view went on moving for ${settled} ms after the key was released (allowed: 300 ms)"
echo "PASS: a held Alt+Page Up comes to rest within 0.3 s of its release"
