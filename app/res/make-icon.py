#!/usr/bin/env python3
"""Draws the Mirrowin application icon and writes mirrowin.ico.

A golden key over a teal tile, with its reflection in a mirror line, drawn
with the 16 standard VGA colours at 32x32 and 16x16 (4 bits per pixel, with
a transparency mask). Run it again after changing the drawing:

    python3 app/res/make-icon.py
"""
import os
import struct

PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, OLIVE, TEAL, SILVER, GRAY, YELLOW, AQUA, WHITE = 0, 3, 6, 7, 8, 11, 14, 15
TRANSPARENT = None


def inside_tile(x, y):
    """Rounded square covering the icon, corners cut by a quarter circle."""
    r = 0.16
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def inside_key(x, y):
    """The key: a ring bow on the left, a shaft with two teeth to the right."""
    bx, by = 0.30, 0.36
    d2 = (x - bx) ** 2 + (y - by) ** 2
    if 0.08 ** 2 <= d2 <= 0.20 ** 2:
        return True
    if 0.46 <= x <= 0.92 and 0.31 <= y <= 0.41:
        return True
    if 0.70 <= x <= 0.78 and 0.41 <= y <= 0.54:
        return True
    return 0.84 <= x <= 0.92 and 0.41 <= y <= 0.50


def pixel(size, px, py):
    x, y = (px + 0.5) / size, (py + 0.5) / size
    if not inside_tile(x, y):
        return TRANSPARENT
    step = 1.0 / size
    mirror_y = 0.66
    if inside_key(x, y):
        # An outline only where there are pixels enough to carry it.
        edge = size >= 32 and any(not inside_key(x + dx * step, y + dy * step)
                                  for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        if edge:
            return BLACK
        return YELLOW if y < 0.36 else OLIVE
    if abs(y - mirror_y) < step * 0.6:
        return WHITE
    # The reflection: the whole key, upside down and squashed to half height.
    if y > mirror_y and inside_key(x, mirror_y - 2 * (y - mirror_y)):
        return AQUA
    tile_edge = any(not inside_tile(x + dx * step, y + dy * step)
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
    return GRAY if tile_edge else TEAL


def image(size):
    rows = [[pixel(size, x, y) for x in range(size)] for y in range(size)]
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    xor_stride = ((size * 4 + 31) // 32) * 4
    and_stride = ((size + 31) // 32) * 4
    xor, mask = b"", b""
    for row in reversed(rows):  # DIBs are stored bottom-up
        line = bytearray(xor_stride)
        bits = bytearray(and_stride)
        for x, colour in enumerate(row):
            index = 0 if colour is TRANSPARENT else colour
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
            if colour is TRANSPARENT:
                bits[x // 8] |= 0x80 >> (x % 8)
        xor += bytes(line)
        mask += bytes(bits)
    return header + palette + xor + mask


def main():
    sizes = (32, 16)
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "mirrowin.ico")
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
