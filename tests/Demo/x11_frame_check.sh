#!/usr/bin/env bash
# The skinned sub-window frame under real X11: F7 opens the browser's information window (a
# caption-less window that draws its own title bar); an xdotool drag on its title moves it while the
# pointer is confined, and after the release the pointer moves freely again; a drag on the grip
# resizes it; its close button hides it and F7 shows it again.
#
#   x11_frame_check.sh PATH/TO/cc-demo
#
# XVFB and XDOTOOL may name the programs. With FRAME_SHOTS=DIR the check also writes what the screen
# shows of the window, active and inactive, as PNG files there (Xvfb's framebuffer, cropped).
set -euo pipefail

demo=${1:?usage: x11_frame_check.sh PATH/TO/cc-demo}
# shellcheck source=x11_harness.sh
source "$(dirname "$0")/x11_harness.sh"

x11_begin frame

mkdir -p "$work/fb"
x11_start_server -fbdir "$work/fb"
x11_prepare_demo
x11_start_demo
x11_wait_for_main_window

step() { echo "step: $*"; }
failures=()
expect() {  # expect DESCRIPTION COMMAND...: polls COMMAND; records a mismatch and goes on
    local what=$1; shift
    if ! poll "$what" "$@"; then
        failures+=("$what")
        echo "  MISMATCH: expected $what"
    fi
}

info=""
# The demo's visible window titled 情報 (compared in full: xdotool's name search is a regular
# expression over bytes, which does not hold for multibyte titles).
info_window() {
    local id
    for id in $(timeout 5 "$XDOTOOL" search --onlyvisible --pid "$demo_pid" 2>/dev/null); do
        if [ "$("$XDOTOOL" getwindowname "$id" 2>/dev/null)" = "情報" ]; then echo "$id"; return 0; fi
    done
    return 1
}
find_info() { info=$(info_window); }
info_hidden() { ! info_window >/dev/null; }
geometry() {  # sets IX IY IW IH
    eval "$("$XDOTOOL" getwindowgeometry --shell "$info")"
    IX=$X; IY=$Y; IW=$WIDTH; IH=$HEIGHT
}
at() { geometry; [ "$IX" = "$1" ] && [ "$IY" = "$2" ]; }
sized() { geometry; [ "$IW" = "$1" ] && [ "$IH" = "$2" ]; }
pointer_x() { "$XDOTOOL" getmouselocation --shell | sed -n 's/^X=//p'; }
pointer_y() { "$XDOTOOL" getmouselocation --shell | sed -n 's/^Y=//p'; }
pointer_at_most() { [ "$(pointer_x)" -le "$1" ] && [ "$(pointer_y)" -le "$2" ]; }
pointer_is() { [ "$(pointer_x)" = "$1" ] && [ "$(pointer_y)" = "$2" ]; }

shot() {  # shot NAME: the window's rectangle of the screen as FRAME_SHOTS/NAME.png
    [ -n "${FRAME_SHOTS:-}" ] || return 0
    mkdir -p "$FRAME_SHOTS"
    geometry
    python3 - "$work/fb/Xvfb_screen0" "$IX" "$IY" "$IW" "$IH" "$FRAME_SHOTS/$1.png" <<'PY'
import struct, sys, zlib
path, x0, y0, w, h, out = sys.argv[1], *map(int, sys.argv[2:6]), sys.argv[6]
data = open(path, 'rb').read()
f = struct.unpack('>25I', data[:100])
header, width, height, order, bpl, ncolors = f[0], f[4], f[5], f[7], f[12], f[19]
img = data[header + ncolors * 12:]
rows = []
for y in range(max(0, y0 - 10), min(height, y0 + h + 10)):
    r = img[y * bpl:(y + 1) * bpl]
    xs = range(max(0, x0 - 10), min(width, x0 + w + 10))
    rows.append(bytes(c for x in xs for c in ((r[4*x+2], r[4*x+1], r[4*x]) if order == 0 else (r[4*x+1], r[4*x+2], r[4*x+3]))))
raw = b''.join(b'\x00' + r for r in rows)
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
open(out, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', len(rows[0]) // 3, len(rows), 8, 2, 0, 0, 0))
                      + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
PY
    echo "  screenshot $FRAME_SHOTS/$1.png"
}

step "F7 opens the information window without a window-manager caption"
"$XDOTOOL" key F7
wait_for "the information window to be mapped" find_info
geometry
echo "information window $info at ${IX},${IY} size ${IW}x${IH}"
"$XDOTOOL" windowfocus --sync "$info" || true
sleep 0.3
shot frame_active

step "a drag on the title moves the window; the pointer is confined during the drag"
x0=$IX y0=$IY w0=$IW h0=$IH
gx=$((IX + 120)) gy=$((IY + 10))
"$XDOTOOL" mousemove "$gx" "$gy"
wait_for "the pointer on the title" pointer_is "$gx" "$gy"
"$XDOTOOL" mousedown 1
for k in 1 2 3 4 5; do "$XDOTOOL" mousemove $((gx + 30 * k)) $((gy + 16 * k)); sleep 0.05; done
expect "the window moved by (150, 80)" at $((x0 + 150)) $((y0 + 80))
# The window may leave the working area by half its size at most: the pointer stops at
# 120 - w/2 + screen width (and likewise downwards).
screen_w=$("$XDOTOOL" getdisplaygeometry | cut -d' ' -f1)
screen_h=$("$XDOTOOL" getdisplaygeometry | cut -d' ' -f2)
limit_x=$((120 - w0 / 2 + screen_w - 1)) limit_y=$((10 - h0 / 2 + screen_h - 1))
"$XDOTOOL" mousemove $((screen_w - 2)) $((screen_h - 2))
expect "the pointer held within (${limit_x}, ${limit_y}) while dragging" pointer_at_most "$limit_x" "$limit_y"
"$XDOTOOL" mousemove $((gx + 150)) $((gy + 80))
sleep 0.1
"$XDOTOOL" mouseup 1
expect "the window back at (150, 80) from where it was" at $((x0 + 150)) $((y0 + 80))

step "after the release the pointer goes anywhere"
"$XDOTOOL" mousemove $((screen_w - 2)) $((screen_h - 2))
expect "the pointer free at ($((screen_w - 2)), $((screen_h - 2)))" pointer_is $((screen_w - 2)) $((screen_h - 2))

step "a drag on the grip resizes the window"
geometry
grip_x=$((IX + IW - 8)) grip_y=$((IY + IH - 8))
"$XDOTOOL" mousemove "$grip_x" "$grip_y"
wait_for "the pointer on the grip" pointer_is "$grip_x" "$grip_y"
"$XDOTOOL" mousedown 1
for k in 1 2 3 4; do "$XDOTOOL" mousemove $((grip_x + 20 * k)) $((grip_y + 15 * k)); sleep 0.05; done
"$XDOTOOL" mouseup 1
expect "the window resized to $((w0 + 80))x$((h0 + 60))" sized $((w0 + 80)) $((h0 + 60))
"$XDOTOOL" mousemove 5 5
expect "the pointer free after the resize" pointer_is 5 5

step "the main window takes the focus: the title turns inactive"
focus_main

step "the close button hides the window; F7 shows it again"
# No window manager keeps the owned window above the raised main window: raise it to click it.
"$XDOTOOL" windowraise "$info"
sleep 0.3
shot frame_inactive
geometry
"$XDOTOOL" mousemove $((IX + IW - 11)) $((IY + 11)) click 1
expect "the information window hidden" info_hidden
kill -0 "$demo_pid" || fail "the demo exited when the window was closed"
focus_main
"$XDOTOOL" key F7
expect "the information window shown again" find_info

if [ ${#failures[@]} -ne 0 ]; then
    echo "FAIL: ${#failures[@]} mismatch(es):" >&2
    printf '  expected %s\n' "${failures[@]}" >&2
    exit 1
fi
echo "PASS: the sub-window frame moves, resizes, frees the pointer and hides on close under real X11"
