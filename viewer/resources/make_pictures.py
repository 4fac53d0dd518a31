#!/usr/bin/env python3
"""Draws the viewer's built-in pictures (splash, window icon, two action icons) as small PNG files.
Run once from this folder; the PNG files are kept in the repository."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools/pictures"))
from png_writer import write_png  # noqa: E402


def lens(cx, cy, radius):
    """A camera lens: dark ring, blue glass, a highlight."""
    def inside(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if d2 > radius * radius:
            return None
        if d2 > (radius * 0.8) ** 2:
            return (40, 40, 48, 255)
        if (x - cx + radius * 0.3) ** 2 + (y - cy + radius * 0.3) ** 2 < (radius * 0.18) ** 2:
            return (230, 240, 255, 255)
        return (30, 90, 170, 255)
    return inside


def splash(x, y):
    # Dark blue at the top fading to a light blue-grey at the bottom, where the progress messages
    # and the version text are drawn in black; a lens on the right.
    glass = splash_lens(x, y)
    if glass:
        return glass
    shade = (y * 255) // 250
    return (20 + shade * 3 // 4, 30 + shade * 3 // 4, 70 + shade * 2 // 3, 255)


splash_lens = lens(300, 100, 60)


def icon(x, y):
    body = lens(16, 17, 12)(x, y)
    if body:
        return body
    if 4 <= x <= 27 and 8 <= y <= 27:
        return (90, 90, 100, 255)
    return (0, 0, 0, 0)


def log_icon(x, y):
    if 2 <= x <= 13 and 1 <= y <= 14:
        if 4 <= x <= 11 and y in (4, 7, 10):
            return (60, 60, 60, 255)
        return (250, 250, 240, 255) if 3 <= x <= 12 and 2 <= y <= 13 else (90, 90, 90, 255)
    return (0, 0, 0, 0)


def open_icon(x, y):
    if 1 <= x <= 14 and 4 <= y <= 13:
        if y == 4 and x > 6:
            return (0, 0, 0, 0)
        return (220, 180, 60, 255) if y > 6 else (190, 150, 40, 255)
    return (0, 0, 0, 0)


write_png("splash.png", 400, 250, splash)
write_png("icon.png", 32, 32, icon)
write_png("log.png", 16, 16, log_icon)
write_png("open.png", 16, 16, open_icon)
