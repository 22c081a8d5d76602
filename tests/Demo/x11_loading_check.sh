#!/usr/bin/env bash
# Loading a big folder in the real demo under Xvfb: 9,000 photos over 150 days. The library turns
# from day tables to month tables while the folder is read; the batches otherwise join the shown
# library in place. The user moves the key cursor as soon as photos show; once the whole folder is
# in, the library has one table per month, every photo, and the key cursor is still on the photo
# the user put it on. The window answers keys while it loads.
#
#   x11_loading_check.sh PATH/TO/cc-demo
#
# LOADING_FBDIR names a folder where the screen is left as loading.xwd once the folder is in.
set -euo pipefail

command -v python3 >/dev/null || { echo "SKIP: python3 is needed to write the photos"; exit 77; }

demo=${1:?usage: x11_loading_check.sh PATH/TO/cc-demo}
# shellcheck source=x11_harness.sh
source "$(dirname "$0")/x11_harness.sh"

x11_begin loading
x11_start_server ${LOADING_FBDIR:+-fbdir "$LOADING_FBDIR"}
x11_prepare_demo
mkdir -p "$work/photos"
# Small PNGs (no capture date: the file time is the date), 60 a day over 150 days of 2024.
python3 - "$work/photos" <<'PY'
import os, struct, sys, time, zlib
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
base = time.mktime((2024, 1, 1, 12, 0, 0, 0, 0, -1))
pngs = []
for shade in range(16):
    w, h = 16, 12
    raw = b''.join(b'\x00' + bytes([shade * 16, 120, 255 - shade * 16] * w) for y in range(h))
    pngs.append(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
for day in range(150):
    for k in range(60):
        path = os.path.join(sys.argv[1], 'd%03d_%02d.png' % (day, k))
        with open(path, 'wb') as f: f.write(pngs[(day + k) % 16])
        t = base + day * 86400 + k * 60
        os.utime(path, (t, t))
PY
mkdir -p "$XDG_CONFIG_HOME/CommonControls"
printf '[AxisDescriptionWindow]\nShowAxisDescriptionWindow=false\n' >"$XDG_CONFIG_HOME/CommonControls/cc-demo.conf"

x11_start_demo "$work/photos" --no-watch
x11_wait_for_main_window

step() { echo "step: $*"; }
has_photos() { [ "$(value items)" != "" ] && [ "$(value items)" -gt 0 ]; }
cursor_moved() { [ -n "$(value cursorItem)" ] && [ "$(value cursorItem)" != "$1" ]; }

step "photos show; the user moves the key cursor"
wait_for "the first photos" has_photos
before=$(value cursorItem)
"$XDOTOOL" key Right Right
wait_for "the key cursor to move (the window answers keys while it loads)" eval 'cursor_moved "$before"'
chosen=$(value cursorItem)
echo "cursor on $chosen with $(value items) photos in $(value tables) tables"

step "the whole folder is in: month tables, every photo, the cursor where the user put it"
STEP_TIMEOUT=$((STEP_TIMEOUT * 2)) wait_for "the library to be complete" eval '[ "$(value libraryComplete)" = 1 ]'
check "9000 photos" eval '[ "$(value items)" = 9000 ]'
check "one table per month (January to May)" eval '[ "$(value tables)" = 5 ]'
check "the key cursor still on $chosen" eval '[ "$(value cursorItem)" = "$chosen" ]'
echo "whole builds: $(value wholeBuilds), batches grown in place: $(value growths)"
[ -z "${LOADING_FBDIR:-}" ] || { cp "$LOADING_FBDIR/Xvfb_screen0" "$LOADING_FBDIR/loading.xwd"; }

step "the window still answers: Ctrl+Q quits with status 0"
"$XDOTOOL" key ctrl+q
deadline=$((SECONDS + STEP_TIMEOUT))
while kill -0 "$demo_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.05; done
code=0
wait "$demo_pid" || code=$?
demo_pid=""
[ "$code" = 0 ] || mismatches+=("exit status 0 after Ctrl+Q (was $code)")

if [ "${#mismatches[@]}" -gt 0 ]; then
    echo "FAIL: ${#mismatches[@]} mismatch(es): ${mismatches[*]}" >&2
    exit 1
fi
echo "PASS: the folder loaded in place and the view kept the user's photo"
