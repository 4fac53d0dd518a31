#!/usr/bin/env python3
"""Draws the viewer's built-in pictures (splash, window icon, two action icons, and the knob and
button pictures the plugins use by path) as small PNG files. Run once from this folder; the PNG
files are kept in the repository."""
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


# Knobs and buttons the plugins use (":/knobs/...", ":/buttons/..."): 16 x 16, drawn on a
# transparent ground.
KNOB = (40, 110, 60, 255)      # the green of the transport knobs
MARK = (40, 60, 120, 255)      # the blue of the button marks
CLEAR = (0, 0, 0, 0)


def inside_triangle(x, y, left, top, bottom, tip):
    """A triangle pointing right: its left edge at x = left from top to bottom, its tip at x = tip."""
    if x < left or x > tip or y < top or y > bottom:
        return False
    middle = (top + bottom) / 2
    half = (bottom - top) / 2 * (tip - x) / (tip - left)
    return abs(y - middle) <= half


def play(x, y):
    return KNOB if inside_triangle(x, y, 4, 2, 13, 13) else CLEAR


def pause(x, y):
    return KNOB if 2 <= y <= 13 and (3 <= x <= 6 or 9 <= x <= 12) else CLEAR


def stop(x, y):
    return KNOB if 3 <= x <= 12 and 3 <= y <= 12 else CLEAR


def fast_forward(x, y):
    return KNOB if inside_triangle(x, y, 1, 3, 12, 8) or inside_triangle(x, y, 8, 3, 12, 15) else CLEAR


def add(x, y):
    return KNOB if (6 <= x <= 9 and 2 <= y <= 13) or (2 <= x <= 13 and 6 <= y <= 9) else CLEAR


def search(x, y):
    d2 = (x - 6) ** 2 + (y - 6) ** 2
    if 9 <= d2 <= 25:
        return MARK
    if x >= 9 and y >= 9 and abs(x - y) <= 1:
        return MARK
    return CLEAR


def smart(x, y):
    """A star: four rays and a centre."""
    if abs(x - 7.5) + abs(y - 7.5) <= 3:
        return (200, 160, 20, 255)
    if (x in (7, 8) and 1 <= y <= 14) or (y in (7, 8) and 1 <= x <= 14):
        return (200, 160, 20, 255)
    return CLEAR


def arrow_right(x, y):
    return MARK if inside_triangle(x, y, 5, 3, 12, 11) else CLEAR


def arrow_left(x, y):
    return arrow_right(15 - x, y)


def grid(x, y):
    return MARK if 1 <= x <= 14 and 1 <= y <= 14 and (x % 4 == 1 or y % 4 == 1) else CLEAR


def flip_horizontal(x, y):
    """Two triangles facing each other across a vertical line."""
    if x in (7, 8) and 1 <= y <= 14:
        return (120, 120, 120, 255)
    if inside_triangle(15 - x, y, 9, 3, 12, 14) or inside_triangle(x, y, 9, 3, 12, 14):
        return MARK
    return CLEAR


def flip_vertical(x, y):
    return flip_horizontal(y, x)


KNOBS = os.path.join("knobs")
BUTTONS = os.path.join("buttons")
os.makedirs(KNOBS, exist_ok=True)
os.makedirs(BUTTONS, exist_ok=True)
for name, draw in (("Add", add), ("FastForward", fast_forward), ("Pause", pause), ("Play", play),
                   ("Search", search), ("Smart", smart), ("Stop", stop)):
    write_png(os.path.join(KNOBS, name + ".png"), 16, 16, draw)
for name, draw in (("arrow_button_left", arrow_left), ("arrow_button_right", arrow_right), ("grid", grid),
                   ("shape_flip_horizontal", flip_horizontal), ("shape_flip_vertical", flip_vertical)):
    write_png(os.path.join(BUTTONS, name + ".png"), 16, 16, draw)
