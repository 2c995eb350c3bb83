#!/usr/bin/env python3
"""Draws Kelvane's program icon and writes it as a Windows icon file.

The picture is a small window in the classic grey look holding three sunken bar
gauges, the program's own face in miniature. The file holds one 32 x 32 image of
16 colours (4 bits per pixel, the standard 16-colour palette) and its 1-bit
transparency mask.

The same picture is drawn for the desktop's icon theme at any size, each size on its own
pixel grid so every edge is one whole pixel or more wide and nothing is blurred by
scaling, and as a scalable SVG of the 32-pixel grid.

Usage: make_icon.py [output.ico]      (default: kelvane.ico beside this script)
       make_icon.py --png SIZE output.png
       make_icon.py --svg output.svg
"""
import os
import struct
import sys
import zlib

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


def draw_at(size):
    """The picture on a size x size grid: rows of palette indices, None where transparent.
    32 is the hand-placed original; other sizes place the same parts by rounding the
    32-grid to whole pixels, with edges one pixel wide per 32 pixels of size."""
    if size == 32:
        return draw()
    px = [[TRANSPARENT] * size for _ in range(size)]
    at = lambda v: int(v * size / 32.0 + 0.5)
    line = max(1, size // 32)

    def fill(x0, y0, x1, y1, c):  # right and bottom exclusive
        for y in range(max(y0, 0), min(y1, size)):
            for x in range(max(x0, 0), min(x1, size)):
                px[y][x] = c

    left, top, right, bottom = at(1), at(2), size - at(1), size - at(2)
    fill(left, top, right, bottom, SILVER)
    fill(left, top, right, top + line, WHITE)
    fill(left, top, left + line, bottom, WHITE)
    fill(left, bottom - line, right, bottom, BLACK)
    fill(right - line, top, right, bottom, BLACK)
    fill(left + line, bottom - 2 * line, right - line, bottom - line, GRAY)
    fill(right - 2 * line, top + line, right - line, bottom - line, GRAY)
    # Title bar with its button.
    fill(at(3), at(4), at(28), at(8), NAVY)
    if size >= 22:
        fill(at(24), at(5), at(27), at(7), SILVER)
    # Three sunken gauges: dark top and left edge, light bottom and right edge, the bar.
    for y, length, colour in ((10, 19, BLUE), (16, 12, TEAL), (22, 7, RED)):
        y0, y1 = at(y), max(at(y + 5), at(y) + 2 * line + 1)
        x0, x1 = at(4), at(27)
        fill(x0, y0, x1, y1, WHITE)
        fill(x0, y0, x1 - line, y1 - line, GRAY)
        fill(x0 + line, y0 + line, x1 - line, y1 - line, WHITE)
        fill(x0 + line, y0 + line, at(5 + length), y1 - line, colour)
    # Rounded outer corners.
    for cx, cy in ((left, top), (right - line, top), (left, bottom - line),
                   (right - line, bottom - line)):
        fill(cx, cy, cx + line, cy + line, TRANSPARENT)
    return px


def encode_png(px):
    """An 8-bit RGBA PNG of the rows."""
    size = len(px)
    raw = bytearray()
    for row in px:
        raw.append(0)  # no filter
        for c in row:
            raw += bytes((0, 0, 0, 0)) if c is None else bytes(PALETTE[c] + (255,))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def encode_svg(px):
    """The 32-grid as rectangles, one per run of equal pixels in a row, edges kept sharp."""
    size = len(px)
    rects = []
    for y, row in enumerate(px):
        x = 0
        while x < size:
            c = row[x]
            end = x
            while end < size and row[end] == c:
                end += 1
            if c is not None:
                r, g, b = PALETTE[c]
                rects.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>'
                             % (x, y, end - x, r, g, b))
            x = end
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
            'shape-rendering="crispEdges">\n%s\n</svg>\n'
            % (size, size, size, size, "\n".join(rects)))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = sys.argv[1:]
    if len(args) == 3 and args[0] == "--png":
        data = encode_png(draw_at(int(args[1])))
        out = args[2]
    elif len(args) == 2 and args[0] == "--svg":
        data = encode_svg(draw()).encode()
        out = args[1]
    elif len(args) <= 1 and not (args and args[0].startswith("--")):
        data = encode(draw())
        out = args[0] if args else os.path.join(here, "kelvane.ico")
    else:
        sys.exit(__doc__)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
