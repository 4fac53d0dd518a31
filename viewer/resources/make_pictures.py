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


def status_light(rgb):
    """A 16 x 16 round light of the status bar: the colour with a darker rim and a highlight."""
    def draw(x, y):
        d2 = (x - 7.5) ** 2 + (y - 7.5) ** 2
        if d2 > 49:
            return (0, 0, 0, 0)
        if d2 > 36:
            return (rgb[0] // 2, rgb[1] // 2, rgb[2] // 2, 255)
        if (x - 5.5) ** 2 + (y - 5) ** 2 < 3:
            return (255, 255, 255, 255)
        return rgb + (255,)
    return draw


write_png("splash.png", 400, 250, splash)
write_png("icon.png", 32, 32, icon)
write_png("log.png", 16, 16, log_icon)
write_png("open.png", 16, 16, open_icon)


def print_icon(x, y):
    """A printer: grey body, a white sheet coming out of the top."""
    if 4 <= x <= 11 and 1 <= y <= 6:
        return (250, 250, 250, 255) if 5 <= x <= 10 else (120, 120, 120, 255)
    if 1 <= x <= 14 and 6 <= y <= 12:
        return (110, 110, 120, 255)
    return (0, 0, 0, 0)


def copy_icon(x, y):
    """Two overlapping sheets."""
    for left, top in ((5, 5), (1, 1)):
        if left <= x <= left + 9 and top <= y <= top + 9:
            edge = x in (left, left + 9) or y in (top, top + 9)
            return (80, 80, 90, 255) if edge else (250, 250, 250, 255)
    return (0, 0, 0, 0)


write_png("print.png", 16, 16, print_icon)
write_png("copy.png", 16, 16, copy_icon)
# The connection and heartbeat lights: green connected, red down, grey unknown.
write_png("statusconnected.png", 16, 16, status_light((40, 190, 60)))
write_png("statusdown.png", 16, 16, status_light((210, 40, 40)))
write_png("statusunknown.png", 16, 16, status_light((150, 150, 150)))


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


def remove(x, y):
    return KNOB if 2 <= x <= 13 and 6 <= y <= 9 else CLEAR


def cancel(x, y):
    """A red cross: two diagonal bars."""
    on_bar = abs(x - y) <= 1 or abs(x + y - 15) <= 1
    return (180, 40, 40, 255) if on_bar and 2 <= x <= 13 and 2 <= y <= 13 else CLEAR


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


def fast_rewind(x, y):
    return fast_forward(15 - x, y)


def play_green(x, y):
    return (30, 170, 60, 255) if inside_triangle(x, y, 4, 2, 13, 13) else CLEAR


def record(colour):
    """A round record knob: a dark ring, lit red when recording."""
    def draw(x, y):
        d2 = (x - 7.5) ** 2 + (y - 7.5) ** 2
        if d2 > 36:
            return CLEAR
        return (60, 60, 60, 255) if d2 > 20 else colour
    return draw


KNOBS = os.path.join("knobs")
BUTTONS = os.path.join("buttons")
os.makedirs(KNOBS, exist_ok=True)
os.makedirs(BUTTONS, exist_ok=True)
for name, draw in (("Add", add), ("FastForward", fast_forward), ("Pause", pause), ("Play", play),
                   ("Search", search), ("Smart", smart), ("Stop", stop), ("FastRewind", fast_rewind),
                   ("PlayGreen", play_green), ("RecordOff", record((120, 40, 40, 255))),
                   ("RecordOn", record((240, 20, 20, 255))), ("Remove", remove), ("Cancel", cancel)):
    write_png(os.path.join(KNOBS, name + ".png"), 16, 16, draw)
for name, draw in (("arrow_button_left", arrow_left), ("arrow_button_right", arrow_right), ("grid", grid),
                   ("shape_flip_horizontal", flip_horizontal), ("shape_flip_vertical", flip_vertical)):
    write_png(os.path.join(BUTTONS, name + ".png"), 16, 16, draw)
