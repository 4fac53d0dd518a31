#!/usr/bin/env python3
"""Draws the peak finder icon (resources/icon.png): a profile with three peaks, the highest marked.
Run from this folder; the PNG file is kept in the repository."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../tools/pictures"))
from png_writer import write_png  # noqa: E402

SIZE = 32
PEAKS = ((8, 14, 2.0), (17, 24, 1.6), (25, 10, 1.8))  # column, height, width


def profile(x):
    return 3 + sum(h * math.exp(-((x - c) / w) ** 2) for c, h, w in PEAKS)


def icon(x, y):
    if x < 1 or x > 30 or y < 1 or y > 30:
        return (0, 0, 0, 0)
    if y == 30:
        return (50, 50, 60, 255)  # axis
    top = 30 - profile(x)
    if x == 17 and 2 <= y <= 4:
        return (200, 40, 40, 255)  # marker over the highest peak
    if abs(y - top) <= 1.0:
        return (30, 140, 60, 255)
    if y > top:
        return (170, 220, 180, 255)
    return (0, 0, 0, 0)


write_png(os.path.join(HERE, "resources", "icon.png"), SIZE, SIZE, icon)
