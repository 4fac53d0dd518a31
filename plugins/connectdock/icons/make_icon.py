#!/usr/bin/env python3
"""Draws the connection plugin's icon (a camera with a cable and plug) as a 32x32 PNG file.
Run once from this folder; the PNG file is kept in the repository."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../tools/pictures"))
from png_writer import write_png  # noqa: E402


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
