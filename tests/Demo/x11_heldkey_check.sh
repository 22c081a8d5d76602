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
# shellcheck source=x11_harness.sh
source "$(dirname "$0")/x11_harness.sh"

x11_begin heldkey

# --- the X server -------------------------------------------------------------------------------
x11_start_server

# --- the demo -----------------------------------------------------------------------------------
x11_prepare_demo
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
x11_start_demo "$work/photos" --no-watch
x11_wait_for_main_window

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
