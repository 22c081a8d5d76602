# Sourced by the real-X checks (x11_*_check.sh): a private Xvfb server, the demo on it with its
# --state-file, and the polling helpers the checks are written in.
#
# The sourcing script sets `demo` (the program) and may set XVFB, XDOTOOL, STEP_TIMEOUT (seconds a
# step may take to show in the state file) and START_TIMEOUT, then calls, in order:
#   x11_begin NAME                  a private work folder; the demo and the server stopped on every way out
#   x11_start_server [ARGS...]      Xvfb with extra arguments (e.g. -fbdir "$work/fb")
#   x11_prepare_demo                private XDG folders for the demo (the user's are neither read nor changed)
#   x11_start_demo [ARGS...]        the demo with ARGS, --state-file and the 1200x800 window
#   x11_wait_for_main_window        ready=1 in the state file, the window mapped and focused ($window, $X, $Y, $WIDTH, $HEIGHT)
XVFB=${XVFB:-Xvfb}
XDOTOOL=${XDOTOOL:-xdotool}
STEP_TIMEOUT=${STEP_TIMEOUT:-5}
START_TIMEOUT=${START_TIMEOUT:-30}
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

x11_cleanup() {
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

fail() {
    echo "FAIL: $*" >&2
    if [ -f "$state" ]; then echo "state file:" >&2; sed 's/^/  /' "$state" >&2; fi
    exit 1
}

x11_begin() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/cc-x11-$1.XXXXXX")
    state="$work/state"
    trap x11_cleanup EXIT
    trap 'exit 130' INT TERM HUP
}

# -displayfd: the server picks a free display number itself and writes it once it accepts clients.
# Access control stays on with an empty authority (-auth /dev/null): only local clients of this
# user reach it, and no cookie file is read or written.
x11_start_server() {
    "$XVFB" -displayfd 3 -screen 0 1280x900x24 "$@" -nolisten tcp -auth /dev/null 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local deadline=$((SECONDS + START_TIMEOUT))
    until [ -s "$work/display" ]; do
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb exited at start"
        [ "$SECONDS" -lt "$deadline" ] || fail "Xvfb did not start within ${START_TIMEOUT}s"
        sleep 0.05
    done
    export DISPLAY=":$(head -n 1 "$work/display")"
    unset XAUTHORITY WAYLAND_DISPLAY
    echo "Xvfb running on $DISPLAY"
}

x11_prepare_demo() {
    mkdir -p "$work/config" "$work/cache" "$work/runtime"
    chmod 700 "$work/runtime"
    export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
    export QT_QPA_PLATFORM=xcb
}

x11_start_demo() {
    "$demo" "$@" --state-file "$state" --size 1200x800 >"$work/demo.log" 2>&1 &
    demo_pid=$!
}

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
# No window manager runs, so focus is set directly (windowactivate needs one).
focus_main() {
    "$XDOTOOL" windowraise "$window"
    "$XDOTOOL" windowfocus --sync "$window"
}
x11_wait_for_main_window() {
    STEP_TIMEOUT=$START_TIMEOUT wait_for "the demo to load (ready=1)" is_ready
    echo "demo ready: $(tr '\n' ' ' <"$state")"
    wait_for "the demo's main window to be mapped" find_window
    eval "$("$XDOTOOL" getwindowgeometry --shell "$window")"
    echo "main window $window at ${X},${Y} size ${WIDTH}x${HEIGHT}"
    focus_main
}
