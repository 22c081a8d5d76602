#!/usr/bin/env bash
# The controls gallery on a real window: on a private Xvfb server the demo shows a folder of photos;
# F9 must map the gallery window (its title, its client size) over the browser, and a second F9
# must not open a second one.
#
#   x11_gallery_check.sh PATH/TO/cc-demo
#
# Needs python3 to write the photos. XVFB and XDOTOOL may name the programs; GALLERY_FBDIR names a
# folder where the screen with the gallery is left as gallery.xwd. Exits non-zero with a
# message on the first mismatch; the demo and the X server are stopped on every way out.
set -euo pipefail

command -v python3 >/dev/null || { echo "SKIP: python3 is needed to write the photos"; exit 77; }

demo=${1:?usage: x11_gallery_check.sh PATH/TO/cc-demo}
# shellcheck source=x11_harness.sh
source "$(dirname "$0")/x11_harness.sh"

x11_begin gallery
x11_start_server ${GALLERY_FBDIR:+-fbdir "$GALLERY_FBDIR"}
x11_prepare_demo
mkdir -p "$work/photos"
python3 - "$work/photos" <<'PY'
import os, struct, sys, zlib
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
for i in range(6):
    w, h = 48, 32
    raw = b''.join(b'\x00' + bytes([(i * 40) % 256, (y * 8) % 256, 180] * w) for y in range(h))
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) + \
          chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')
    open(os.path.join(sys.argv[1], 'photo%d.png' % i), 'wb').write(png)
PY
x11_start_demo "$work/photos" --no-watch
x11_wait_for_main_window

# The visible windows of the demo titled as the gallery (compared whole, not as a pattern).
gallery_windows() {
    local id
    for id in $(timeout 5 "$XDOTOOL" search --onlyvisible --pid "$demo_pid" 2>/dev/null); do
        [ "$("$XDOTOOL" getwindowname "$id" 2>/dev/null)" = 'コントロール見本' ] && echo "$id"
    done
    return 0
}
gallery=""
find_gallery() {
    gallery=$(gallery_windows | head -n 1)
    [ -n "$gallery" ]
}

echo "step: F9 opens the gallery"
"$XDOTOOL" key F9
wait_for "F9 to map the gallery window" find_gallery
eval "$("$XDOTOOL" getwindowgeometry --shell "$gallery")"
echo "  gallery $gallery at ${X},${Y} size ${WIDTH}x${HEIGHT}"
[ "$WIDTH" = 540 ] && [ "$HEIGHT" = 356 ] || fail "the gallery is ${WIDTH}x${HEIGHT}, expected 540x356"
if [ -n "${GALLERY_FBDIR:-}" ]; then
    # A copy of the screen for a look (XWD), once the window has painted.
    sleep 1
    cp "$GALLERY_FBDIR/Xvfb_screen0" "$GALLERY_FBDIR/gallery.xwd"
fi

echo "step: a second F9 shows the same window"
focus_main
"$XDOTOOL" key F9
sleep 0.5
count=$(gallery_windows | wc -l)
[ "$count" = 1 ] || fail "$count gallery windows after a second F9, expected 1"
echo "PASS: F9 opens the controls gallery on a real window"
