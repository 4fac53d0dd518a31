#!/usr/bin/env python3
"""Draws the plot display's icon (resources/icon.png): two curves, a green peak and a cyan ramp,
on a dark framed plot. Run from this folder; the PNG file is kept in the repository."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../tools/pictures"))
from png_writer import write_png  # noqa: E402

SIZE = 32


def peak(x):
    return 25 - 18 * math.exp(-((x - 14) / 4.5) ** 2)


def ramp(x):
    return 24 - 0.45 * (x - 4)


def icon(x, y):
    if x < 2 or y < 3 or x > 29 or y > 28:
        return (0, 0, 0, 0)
    if x < 4 or y < 5 or x > 27 or y > 26:
        return (60, 60, 70, 255)  # frame
    if abs(y - peak(x)) < 1.1:
        return (40, 220, 60, 255)
    if abs(y - ramp(x)) < 0.8:
        return (40, 200, 220, 255)
    return (15, 15, 25, 255)


write_png(os.path.join(HERE, "resources", "icon.png"), SIZE, SIZE, icon)
