#!/usr/bin/env python3
"""Draws Kelvane's program icon and writes it as a Windows icon file.

The picture is a small window in the classic grey look holding three sunken bar
gauges, the program's own face in miniature. The file holds one 32 x 32 image of
16 colours (4 bits per pixel, the standard 16-colour palette) and its 1-bit
transparency mask.

Usage: make_icon.py [output.ico]   (default: kelvane.ico beside this script)
"""
import os
import struct
import sys

SIZE = 32

# The standard 16-colour palette as (R, G, B).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, NAVY, SILVER, GRAY, RED, LIME, BLUE, WHITE, TEAL = 0, 4, 7, 8, 9, 10, 12, 15, 6

TRANSPARENT = None


def draw():
    """Returns rows (top first) of palette indices, None where transparent."""
    px = [[TRANSPARENT] * SIZE for _ in range(SIZE)]

    def fill(x0, y0, x1, y1, c):  # right and bottom exclusive
        for y in range(y0, y1):
            for x in range(x0, x1):
                px[y][x] = c

    # The window body: columns 1..30, rows 2..29, raised edge.
    fill(1, 2, 31, 30, SILVER)
    fill(1, 2, 31, 3, WHITE)
    fill(1, 2, 2, 30, WHITE)
    fill(1, 29, 31, 30, BLACK)
    fill(30, 2, 31, 30, BLACK)
    fill(2, 28, 30, 29, GRAY)
    fill(29, 3, 30, 29, GRAY)
    # Title bar.
    fill(3, 4, 28, 8, NAVY)
    fill(24, 5, 27, 7, SILVER)

    # Three sunken gauges, each 5 rows high, bars of different lengths.
    for top, length, colour in ((10, 19, BLUE), (16, 12, TEAL), (22, 7, RED)):
        fill(4, top, 27, top + 5, WHITE)          # light bottom and right edge
        fill(4, top, 26, top + 4, GRAY)           # dark top and left edge
        fill(5, top + 1, 26, top + 4, WHITE)      # the pane
        fill(5, top + 1, 5 + length, top + 4, colour)
    # Rounded outer corners.
    for x, y in ((1, 2), (30, 2), (1, 29), (30, 29)):
        px[y][x] = TRANSPARENT
    return px


def encode(px):
    """A 4-bpp icon image: header, palette, colour rows and mask rows, bottom-up."""
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0,
                         SIZE * SIZE // 2 + SIZE * SIZE // 8, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    colour = bytearray()
    mask = bytearray()
    for row in reversed(px):
        for x in range(0, SIZE, 2):
            hi = row[x] if row[x] is not None else BLACK
            lo = row[x + 1] if row[x + 1] is not None else BLACK
            colour.append(hi << 4 | lo)
        bits = 0
        for x in range(SIZE):
            bits = bits << 1 | (1 if row[x] is None else 0)
        mask += bits.to_bytes(4, "big")  # 32 px: already a whole 4-byte row
    image = header + palette + bytes(colour) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "kelvane.ico")
    with open(out, "wb") as f:
        f.write(encode(draw()))


if __name__ == "__main__":
    main()
