#!/usr/bin/env python3
"""Draws the home-screen icons: a white parking P on the game's blue, as PNGs."""
import struct
import sys
import zlib


def icon(size):
    blue, white = (27, 63, 143), (255, 255, 255)
    s = size / 512.0
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            u, v = x / s, y / s
            c = blue
            # The P: a stem and a bowl (a ring cut to its right half).
            if 150 <= u <= 220 and 100 <= v <= 420:
                c = white
            dx, dy = u - 250, v - 205
            d2 = dx * dx + dy * dy
            if u >= 200 and 60 * 60 <= d2 <= 125 * 125 and (u >= 250 or 100 - 20 <= v <= 310 + 20):
                if u >= 250 or (100 <= v <= 150 or 260 <= v <= 310):
                    c = white
            row += bytes(c)
        rows.append(b'\x00' + bytes(row))
    raw = b''.join(rows)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


if __name__ == '__main__':
    out = sys.argv[1]
    for n in (192, 512):
        with open(f'{out}/icon-{n}.png', 'wb') as f:
            f.write(icon(n))
