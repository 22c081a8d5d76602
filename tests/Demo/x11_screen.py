#!/usr/bin/env python3
# Pictures for the real-X checks, without any imaging package:
#   x11_screen.py write PATH R,G,B   a 320x240 photo-like PNG: a light frame and a darker disc
#   x11_screen.py shot XWD PNG       the Xvfb screen (its -fbdir XWD file) as a PNG
import struct
import sys
import zlib


def write_png(rows, path):
    h, w = len(rows), len(rows[0])
    raw = b''.join(b'\x00' + bytes(c for p in r for c in p) for r in rows)

    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b''))


if sys.argv[1] == 'write':
    r, g, b = map(int, sys.argv[3].split(','))
    write_png([[(240, 240, 240) if x < 6 or y < 6 or x > 313 or y > 233 else
                ((r // 2, g // 2, b // 2) if (x - 160) ** 2 + (y - 120) ** 2 < 60 ** 2 else (r, g, b))
                for x in range(320)] for y in range(240)], sys.argv[2])
else:
    with open(sys.argv[2], 'rb') as f:
        data = f.read()
    fields = struct.unpack('>25I', data[:100])
    header, width, height, order, bpl, ncolors = fields[0], fields[4], fields[5], fields[7], fields[12], fields[19]
    img = data[header + ncolors * 12:]
    rows = []
    for y in range(height):
        row = img[y * bpl:y * bpl + width * 4]
        rows.append([(row[i + 2], row[i + 1], row[i]) if order == 0 else (row[i + 1], row[i + 2], row[i + 3])
                     for i in range(0, len(row), 4)])
    write_png(rows, sys.argv[3])
