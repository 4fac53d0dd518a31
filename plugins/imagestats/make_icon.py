#!/usr/bin/env python3
"""Draws the image statistics icon (resources/icon.png): a bell-shaped histogram of bars with a
mean line. Run from this folder; the PNG file is kept in the repository."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../tools/pictures"))
from png_writer import write_png  # noqa: E402

SIZE = 32
BAR = 3  # pixels per bar, one of them a gap


def icon(x, y):
    if x < 2 or x > 29 or y < 2 or y > 29:
        return (0, 0, 0, 0)
    if y == 29 or x == 2:
        return (50, 50, 60, 255)  # axes
    if x == 16 and y > 3:
        return (200, 40, 40, 255)  # mean
    bar = (x - 3) // BAR
    if (x - 3) % BAR == BAR - 1:
        return (0, 0, 0, 0)
    centre = (bar * BAR + 4 - 16) / 6.0
    height = int(25 * math.exp(-centre * centre / 2))
    if 29 - y <= height:
        return (40, 110, 200, 255)
    return (0, 0, 0, 0)


write_png(os.path.join(HERE, "resources", "icon.png"), SIZE, SIZE, icon)
