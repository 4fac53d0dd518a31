#!/usr/bin/env python3
"""Draws the icons of the three calibration plugins (resources/icon.png of ccdcorrect, ciscorrect
and cmvcorrect): a sensor chip with a dial over it, the chip's colour telling the camera kind.
Run from this folder; the PNG files are kept in the repository."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../tools/pictures"))
from png_writer import write_png  # noqa: E402

SIZE = 32
CHIPS = {"ccdcorrect": (70, 110, 200), "ciscorrect": (60, 160, 90), "cmvcorrect": (190, 110, 50)}


def icon_for(chip):
    def icon(x, y):
        d = math.hypot(x - 22, y - 10)
        if d <= 8:
            # the dial: a light face with a dark needle pointing up and right
            t = ((x - 22) * 0.7 - (y - 10) * 0.7)
            n = abs((x - 22) * 0.7 + (y - 10) * 0.7)
            if n < 1.2 and 0 <= t <= 7:
                return (30, 30, 30, 255)
            if d > 6.8:
                return (40, 40, 40, 255)
            return (235, 235, 225, 255)
        if 3 <= x <= 24 and 9 <= y <= 29:
            if x in (3, 24) or y in (9, 29):
                return (40, 40, 50, 255)
            if (x - 3) % 4 == 0 or (y - 9) % 4 == 0:
                return tuple(int(c * 0.7) for c in chip) + (255,)
            return chip + (255,)
        return (0, 0, 0, 0)
    return icon


for plugin, chip in CHIPS.items():
    folder = os.path.join(HERE, "..", plugin, "resources")
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, "icon.png"), SIZE, SIZE, icon_for(chip))
