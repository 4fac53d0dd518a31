#!/usr/bin/env python3
"""Draws the connection plugin's icon (a camera with a cable and plug) as a 32x32 PNG file.
Run once from this folder; the PNG file is kept in the repository."""
import struct
import zlib


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a); 8-bit RGBA, no interlace."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # filter: none
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        out.write(chunk(b"IEND", b""))


def icon(x, y):
    # Camera body on the upper left with a blue lens.
    if (x - 11) ** 2 + (y - 12) ** 2 <= 16:
        return (40, 110, 200, 255)
    if 3 <= x <= 19 and 6 <= y <= 18:
        return (70, 70, 80, 255)
    # Cable from the body's right side down to the plug.
    if 20 <= x <= 23 and 11 <= y <= 13:
        return (30, 30, 30, 255)
    if 22 <= x <= 24 and 13 <= y <= 22:
        return (30, 30, 30, 255)
    # Plug with two green pins.
    if 19 <= x <= 27 and 23 <= y <= 27:
        return (200, 160, 40, 255)
    if y in (28, 29, 30) and x in (21, 22, 25, 26):
        return (40, 160, 60, 255)
    return (0, 0, 0, 0)


write_png("icon.png", 32, 32, icon)
