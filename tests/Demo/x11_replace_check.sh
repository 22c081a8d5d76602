#!/usr/bin/env bash
# A photo replaced by another picture under the same name shows its new picture in a real window:
# on a private Xvfb server the demo shows a folder of one red photo; the file is then overwritten by
# a green picture (same name, new modification time). The folder watch rescans it, and the window
# must show green and no red within REPLACE_TIMEOUT seconds; F5 must keep it so. The check reads
# what the screen shows (Xvfb keeps its framebuffer in a file with -fbdir).
#
#   x11_replace_check.sh PATH/TO/cc-demo
#
# Needs python3 to write the pictures and read the framebuffer. KEEP_SCREENSHOTS=DIR keeps the
# pictures as PNG files. XVFB and XDOTOOL may name the programs. Exits non-zero with a message on
# the first mismatch; the demo and the X server are stopped on every way out.
set -euo pipefail

command -v python3 >/dev/null || { echo "SKIP: python3 is needed to read the screen"; exit 77; }

demo=${1:?usage: x11_replace_check.sh PATH/TO/cc-demo}
# shellcheck source=x11_harness.sh
source "$(dirname "$0")/x11_harness.sh"
REPLACE_TIMEOUT=${REPLACE_TIMEOUT:-20}  # seconds the new picture may take to show

x11_begin replace

# --- the X server -------------------------------------------------------------------------------
mkdir -p "$work/fb"
x11_start_server -fbdir "$work/fb"

# --- pictures and the screen ----------------------------------------------------------------------
cat >"$work/screen.py" <<'PY'
import struct, sys, zlib

def write_png(rows, path):
    h, w = len(rows), len(rows[0])
    raw = b''.join(b'\x00' + bytes(c for p in r for c in p) for r in rows)
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) +
                           chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b''))

def read_xwd(path):
    data = open(path, 'rb').read()
    f = struct.unpack('>25I', data[:100])
    header_size, bpp, bpl, ncolors = f[0], f[11], f[12], f[19]
    width, height, byte_order = f[4], f[5], f[7]
    assert bpp == 32, bpp
    off = header_size + ncolors * 12
    return width, height, bpl, data[off:off + bpl * height], byte_order

def pixels(xwd, x0, y0, w, h):
    width, height, bpl, img, order = xwd
    rows = []
    for y in range(y0, min(y0 + h, height)):
        row = img[y * bpl + x0 * 4:y * bpl + (x0 + w) * 4]
        if order == 0:  # LSBFirst: B G R X
            rows.append([(row[i + 2], row[i + 1], row[i]) for i in range(0, len(row), 4)])
        else:
            rows.append([(row[i + 1], row[i + 2], row[i + 3]) for i in range(0, len(row), 4)])
    return rows

if sys.argv[1] == 'write':
    # screen.py write PATH R,G,B: a 400x300 picture of one colour
    colour = tuple(map(int, sys.argv[3].split(',')))
    write_png([[colour] * 400 for _ in range(300)], sys.argv[2])
else:
    # screen.py count XWD X Y W H PNG: prints how many pixels are plainly red and plainly green
    rows = pixels(read_xwd(sys.argv[2]), *map(int, sys.argv[3:7]))
    write_png(rows, sys.argv[7])
    red = sum(1 for r in rows for p in r if p[0] > 200 and p[1] < 60 and p[2] < 60)
    green = sum(1 for r in rows for p in r if p[1] > 200 and p[0] < 60 and p[2] < 60)
    print(red, green)
PY

# --- the demo -----------------------------------------------------------------------------------
x11_prepare_demo
# A folder of one photo, a solid red picture.
mkdir -p "$work/photos"
python3 "$work/screen.py" write "$work/photos/photo.png" 255,0,0
touch -d '-2 hours' "$work/photos/photo.png"
x11_start_demo "$work/photos"
x11_wait_for_main_window


# --- the check ------------------------------------------------------------------------------------
# counts NAME: "RED GREEN", the plainly red and plainly green pixels of the main window now.
counts() {
    python3 "$work/screen.py" count "$work/fb/Xvfb_screen0" "$X" "$Y" "$WIDTH" "$HEIGHT" "$work/$1.png"
    if [ -n "${KEEP_SCREENSHOTS:-}" ]; then mkdir -p "$KEEP_SCREENSHOTS"; cp "$work/$1.png" "$KEEP_SCREENSHOTS/"; fi
}
MIN_PIXELS=400   # a thumbnail is far larger; stray pixels of the interface are far fewer
shows_red() { read -r red green <<<"$(counts before)"; [ "$red" -ge "$MIN_PIXELS" ]; }
STEP_TIMEOUT=$REPLACE_TIMEOUT wait_for "the red photo's thumbnail on the screen" shows_red
echo "  before: $red red, $green green pixels"

echo "step: the photo is replaced by a green picture under the same name"
python3 "$work/screen.py" write "$work/photos/photo.tmp" 0,255,0
mv -f "$work/photos/photo.tmp" "$work/photos/photo.png"
shows_green() { read -r red green <<<"$(counts after-watch)"; [ "$green" -ge "$MIN_PIXELS" ] && [ "$red" -lt "$MIN_PIXELS" ]; }
STEP_TIMEOUT=$REPLACE_TIMEOUT wait_for "the new green picture, not the red one, after the folder watch" shows_green
echo "  after the watch: $red red, $green green pixels"

echo "step: F5"
focus_main
"$XDOTOOL" key F5
shows_green_after_f5() { read -r red green <<<"$(counts after-f5)"; [ "$green" -ge "$MIN_PIXELS" ] && [ "$red" -lt "$MIN_PIXELS" ]; }
STEP_TIMEOUT=$REPLACE_TIMEOUT wait_for "the green picture after F5" shows_green_after_f5
echo "  after F5: $red red, $green green pixels"
echo "PASS: a replaced photo shows its new picture after the folder watch and after F5"
