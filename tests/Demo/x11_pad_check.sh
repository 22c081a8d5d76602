#!/usr/bin/env bash
# The operation pad and its view-area map in the real demo under Xvfb: the pad floats over the grid
# with the depth bar above it and the map below it; dragging the map's frame scrolls the grid by
# whole cells while the pointer cannot leave the map; dragging the pad by its background moves the
# bar and the map with it; "非表示" hides the pad and F3 brings it back.
#
#   x11_pad_check.sh PATH/TO/cc-demo
set -euo pipefail

demo=${1:?usage: x11_pad_check.sh PATH/TO/cc-demo}
# shellcheck source=x11_harness.sh
source "$(dirname "$0")/x11_harness.sh"

x11_begin pad
# PAD_FBDIR names a folder where the screen is left as pad.xwd (pad, bar and map over the grid).
x11_start_server ${PAD_FBDIR:+-fbdir "$PAD_FBDIR"}
keep_screen() { [ -z "${PAD_FBDIR:-}" ] || cp "$PAD_FBDIR/Xvfb_screen0" "$PAD_FBDIR/$1.xwd"; }
x11_prepare_demo
# Three days of many photos each, so that the front table is larger than the view.
mkdir -p "$work/photos"
python3 - "$work/photos" <<'PY'
import os, struct, sys, time, zlib
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
base = time.mktime((2024, 3, 1, 12, 0, 0, 0, 0, -1))
for day in range(3):
    for k in range(240):
        w, h = 24, 16
        raw = b''.join(b'\x00' + bytes([(day * 70) % 256, (k * 3) % 256, (y * 12) % 256] * w) for y in range(h))
        png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) + \
              chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')
        path = os.path.join(sys.argv[1], 'd%d_%03d.png' % (day, k))
        open(path, 'wb').write(png)
        t = base + day * 86400 + k * 60
        os.utime(path, (t, t))
PY
# The axis window stays closed: it would cover the pad.
mkdir -p "$XDG_CONFIG_HOME/CommonControls"
printf '[AxisDescriptionWindow]\nShowAxisDescriptionWindow=false\n' >"$XDG_CONFIG_HOME/CommonControls/cc-demo.conf"

x11_start_demo "$work/photos" --no-watch
x11_wait_for_main_window

step() { echo "step: $*"; }
nonempty() { [ -n "$(value "$1")" ]; }
# Without a window manager nothing keeps the owned floating windows above the main one: raise them.
raise_panels() {
    local id name
    for id in $(timeout 5 "$XDOTOOL" search --onlyvisible --pid "$demo_pid" 2>/dev/null); do
        name=$("$XDOTOOL" getwindowname "$id" 2>/dev/null || true)
        case "$name" in OperationPanel|DepthScrollBar|TopmostViewAreaWindow) "$XDOTOOL" windowraise "$id" ;; esac
    done
    return 0
}

step "the pad floats over the grid with the bar above and the map below"
wait_for "the pad shown" nonempty pad
wait_for "the map shown" nonempty mapSurface
wait_for "the map built" nonempty mapFrame
IFS=, read -r px py pw ph <<<"$(value pad)"
IFS=, read -r bx by bw bh <<<"$(value padBar)"
IFS=, read -r mx my mw mh <<<"$(value padMap)"
[ "$((by + bh))" = "$py" ] || fail "the bar does not stand on the pad"
[ "$my" = "$((py + ph))" ] || fail "the map does not hang below the pad"
[ "$((bx + bw / 2))" -ge "$((px + pw / 2 - 1))" ] && [ "$((bx + bw / 2))" -le "$((px + pw / 2 + 1))" ] || fail "the bar is not centred"
raise_panels
sleep 0.3  # the screen copy only: the X server redraws the raised windows
keep_screen pad

step "dragging the map's frame scrolls the grid by whole cells, the pointer kept on the map"
# The thumbnails settle first (a camera move rebuilds the map); the map on top.
wait_for "the thumbnails loaded" eval '[ "$(value placed)" = 1 ]'
# On a busy machine the photos may arrive after the first map: wait for a frame over real cells.
frame_width() { IFS=, read -r _ _ w _ <<<"$(value mapFrame)"; [ "${w:-0}" -gt 0 ]; }
wait_for "the map framed over the photos" frame_width
raise_panels
sleep 0.3
IFS=, read -r sx sy sw sh <<<"$(value mapSurface)"
IFS=, read -r fx fy fw fh <<<"$(value mapFrame)"
IFS=, read -r vx0 vy0 vw0 vh0 <<<"$(value visibleCells)"
grab_x=$((sx + fx + fw / 2)); grab_y=$((sy + fy + fh / 2))
"$XDOTOOL" mousemove "$grab_x" "$grab_y"
sleep 0.1
"$XDOTOOL" mousedown 1
wait_for "the frame dragged" eval '[ "$(value mapDragging)" = 1 ]'
confined() { [ "$(value clipped)" = 1 ]; }
check "the pointer confined" confined
for d in 4 8 12 16 20 24 28 32; do
    "$XDOTOOL" mousemove "$((grab_x + d))" "$((grab_y + d))"
    sleep 0.02
done
scrolled() { IFS=, read -r vx vy _ _ <<<"$(value visibleCells)"; [ "$vx" != "$vx0" ] || [ "$vy" != "$vy0" ]; }
check "the grid scrolled from $vx0,$vy0" scrolled
# Far outside the map: the pointer stays on it.
"$XDOTOOL" mousemove "$((sx + sw + 300))" "$((sy + sh + 300))"
sleep 0.2
eval "$("$XDOTOOL" getmouselocation --shell)"
on_map() { [ "$X" -ge "$sx" ] && [ "$X" -lt "$((sx + sw))" ] && [ "$Y" -ge "$sy" ] && [ "$Y" -lt "$((sy + sh))" ]; }
on_map || { mismatches+=("the pointer on the map (it is at $X,$Y)"); echo "  MISMATCH: pointer at $X,$Y"; }
"$XDOTOOL" mouseup 1
freed() { [ "$(value clipped)" = 0 ] && [ "$(value mapDragging)" = 0 ]; }
check "the pointer freed after the release" freed

step "dragging the pad by its background moves the bar and the map with it"
raise_panels
IFS=, read -r px py pw ph <<<"$(value pad)"
IFS=, read -r bx by _ _ <<<"$(value padBar)"
IFS=, read -r mx my _ _ <<<"$(value padMap)"
"$XDOTOOL" mousemove "$((px + 100))" "$((py + 6))"
"$XDOTOOL" mousedown 1
for d in 10 20 30 40 50 60; do
    "$XDOTOOL" mousemove "$((px + 100 - d))" "$((py + 6 + d / 2))"
    sleep 0.02
done
"$XDOTOOL" mouseup 1
moved_with() {
    IFS=, read -r nx ny _ _ <<<"$(value pad)"
    IFS=, read -r nbx nby _ _ <<<"$(value padBar)"
    IFS=, read -r nmx nmy _ _ <<<"$(value padMap)"
    [ "$nx" = "$((px - 60))" ] && [ "$ny" = "$((py + 30))" ] &&
        [ "$nbx" = "$((bx - 60))" ] && [ "$nby" = "$((by + 30))" ] &&
        [ "$nmx" = "$((mx - 60))" ] && [ "$nmy" = "$((my + 30))" ]
}
check "pad, bar and map moved by -60,30" moved_with

step "非表示 hides the pad and F3 brings it back"
raise_panels
IFS=, read -r px py _ _ <<<"$(value pad)"
"$XDOTOOL" mousemove "$((px + 166))" "$((py + 166))"
"$XDOTOOL" click 1
hidden() { [ -z "$(value pad)" ]; }
check "the pad hidden" hidden
focus_main
"$XDOTOOL" key F3
check "the pad back" nonempty pad

if [ ${#mismatches[@]} -ne 0 ]; then
    echo "FAIL: ${#mismatches[@]} mismatch(es):" >&2
    printf '  expected %s\n' "${mismatches[@]}" >&2
    exit 1
fi
echo "PASS: the pad carries its bar and map; the map's frame scrolls the grid by cells with the pointer kept on it"
