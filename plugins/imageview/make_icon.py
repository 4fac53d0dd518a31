#!/usr/bin/env python3
"""Draws the image display's icon (resources/icon.png): a framed false-colour picture, a warm spot
on a cool background. Run from this folder; the PNG file is kept in the repository."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../tools/pictures"))
from png_writer import write_png  # noqa: E402

SIZE = 32


def jet(v):
    """A value 0 .. 1 through blue, cyan, yellow and red."""
    def ramp(x):
        return max(0.0, min(1.0, x))
    red = ramp(1.5 - abs(4 * v - 3))
    green = ramp(1.5 - abs(4 * v - 2))
    blue = ramp(1.5 - abs(4 * v - 1))
    return int(red * 255), int(green * 255), int(blue * 255)


def icon(x, y):
    if x < 2 or y < 3 or x > 29 or y > 28:
        return (0, 0, 0, 0)
    if x < 4 or y < 5 or x > 27 or y > 26:
        return (60, 60, 70, 255)  # frame
    d = math.hypot(x - 19, y - 12) / 16
    return jet(max(0.0, 1.0 - d)) + (255,)


write_png(os.path.join(HERE, "resources", "icon.png"), SIZE, SIZE, icon)
