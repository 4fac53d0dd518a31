#!/usr/bin/env python3
"""Draws the spectral capture dock's icon (resources/icon.png): a spectrum with three peaks over a
rainbow band, in a frame. Run from this folder; the PNG file is kept in the repository."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../tools/pictures"))
from png_writer import write_png  # noqa: E402

SIZE = 32
PEAKS = ((9, 14.0), (17, 20.0), (23, 9.0))  # column, height in pixels


def rainbow(x):
    """Violet at the left edge to red at the right."""
    hue = (1.0 - x / SIZE) * 0.75
    h6 = hue * 6
    c = 1.0
    k = c * (1 - abs(h6 % 2 - 1))
    table = [(c, k, 0), (k, c, 0), (0, c, k), (0, k, c), (k, 0, c), (c, 0, k)]
    r, g, b = table[int(h6) % 6]
    return int(r * 255), int(g * 255), int(b * 255)


def curve(x):
    """Height of the spectrum above the base line at column x."""
    return 2.0 + sum(h * math.exp(-((x - c) / 1.6) ** 2) for c, h in PEAKS)


def icon(x, y):
    if x < 2 or y < 3 or x > 29 or y > 28:
        return (0, 0, 0, 0)
    if x < 4 or y < 5 or x > 27 or y > 26:
        return (60, 60, 70, 255)  # frame
    if y >= 24:
        return rainbow(x) + (255,)  # the band the spectrum is read along
    top = 23 - curve(x)
    if abs(y - top) < 1.0:
        return (250, 250, 250, 255)
    if y > top:
        return (70, 90, 140, 255)
    return (20, 24, 40, 255)


write_png(os.path.join(HERE, "resources", "icon.png"), SIZE, SIZE, icon)
