#!/usr/bin/env python3
"""Draws the factory configuration icon (resources/icon.png): a grey gear with a blue centre on a
transparent ground. Run from this folder; the PNG file is kept in the repository."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../tools/pictures"))
from png_writer import write_png  # noqa: E402

SIZE = 32
CENTRE = 15.5
TEETH = 8


def icon(x, y):
    dx = x - CENTRE
    dy = y - CENTRE
    r = math.hypot(dx, dy)
    angle = math.atan2(dy, dx)
    tooth = math.cos(angle * TEETH) > 0.2
    outer = 14 if tooth else 11
    if r < 4.5:
        return (40, 110, 220, 255)  # hub
    if r < 6:
        return (0, 0, 0, 0)  # the gear's bore
    if r < outer:
        return (120, 125, 135, 255) if r < outer - 1 else (70, 72, 80, 255)
    return (0, 0, 0, 0)


write_png(os.path.join(HERE, "resources", "icon.png"), SIZE, SIZE, icon)
