#!/usr/bin/env bash
# Runs the demo on a real (virtual) X display over a folder with "My Photo (1).png" and checks that
# the thumbnail lands in the shared cache under the name other desktop programs look for (MD5 of
# the URI as GLib escapes it) with its keys in plain tEXt chunks.
#
#   x11_cache_check.sh PATH/TO/cc-demo
#
# XVFB may name the X server. The demo and the server are stopped on every way out.
set -euo pipefail

demo=${1:?usage: x11_cache_check.sh PATH/TO/cc-demo}
XVFB=${XVFB:-Xvfb}
START_TIMEOUT=${START_TIMEOUT:-30}
STEP_TIMEOUT=${STEP_TIMEOUT:-30}

work=$(mktemp -d "${TMPDIR:-/tmp}/cc-x11-cache.XXXXXX")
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
    if [ "$status" -ne 0 ] && [ -s "$work/demo.log" ]; then echo "--- demo output (last lines) ---"; tail -n 20 "$work/demo.log"; fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
fail() { echo "FAIL: $*" >&2; exit 1; }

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

# A folder whose path is long enough that a compressing writer would compress the URI, holding a
# picture with a space and parentheses in its name (a 1x1 PNG).
photos="$work/photos/holiday pictures from the summer by the sea"
mkdir -p "$photos" "$work/config" "$work/cache" "$work/runtime"
chmod 700 "$work/runtime"
echo 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==' \
    | base64 -d >"$photos/My Photo (1).png"

# The URI as GLib writes it (space as %20, parentheses kept) and the entry named by its MD5.
uri="file://$(dirname "$photos")/holiday%20pictures%20from%20the%20summer%20by%20the%20sea/My%20Photo%20(1).png"
case "$work" in *[!A-Za-z0-9/._-]*) fail "temporary folder $work has characters this check does not escape";; esac
entry="$(printf '%s' "$uri" | md5sum | cut -d' ' -f1).png"

export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb
"$demo" "$photos" --size 800x600 --no-watch >"$work/demo.log" 2>&1 &
demo_pid=$!

found=""
deadline=$((SECONDS + STEP_TIMEOUT))
until [ -n "$found" ]; do
    found=$(find "$work/cache/thumbnails" -name "$entry" -type f 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && break
    kill -0 "$demo_pid" 2>/dev/null || fail "the demo exited before writing the thumbnail"
    if [ "$SECONDS" -ge "$deadline" ]; then
        echo "cache holds:"; find "$work/cache" -type f | sed 's/^/  /'
        fail "no cache entry $entry for $uri within ${STEP_TIMEOUT}s"
    fi
    sleep 0.1
done
echo "entry: ${found#$work/cache/}"

# The keys: plain tEXt, the URI written out in full, nothing compressed.
LC_ALL=C grep -aq "tEXtThumb::URI" "$found" || fail "no tEXt Thumb::URI chunk in $found"
LC_ALL=C grep -aqF "$uri" "$found" || fail "Thumb::URI is not $uri"
LC_ALL=C grep -aq "tEXtThumb::MTime" "$found" || fail "no tEXt Thumb::MTime chunk in $found"
if LC_ALL=C grep -aq "zTXt" "$found"; then fail "$found has a zTXt chunk"; fi
echo "cache check passed"
