#!/usr/bin/env python3
"""Writes the image display's colour-map resources (resources/colormaps/*.txt): one colour a line,
red, green and blue from 0 to 1. The 64-row maps follow their rules with t = k / 63 for row k,
printed with four decimals ("0" for zero) right-aligned in columns ten wide, lines ending in CR LF;
blue-yellow is a 9-row table kept as it was made, three decimals, single blanks, no line end after
its last row. Run from this folder; the files are kept in the repository."""
import colorsys
import math
import os

ROWS = 64
COLUMN_WIDTH = 10
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "resources", "colormaps")


def hot(k):
    red = min(1.0, (k + 1) / 24)
    green = 0.0 if k <= 23 else min(1.0, (k - 23) / 24)
    blue = 0.0 if k <= 47 else min(1.0, (k - 47) / 16)
    return red, green, blue


def clip(a, b):
    return max(0.0, min(1.0, min(a, b)))


def jet(k):
    return (clip((k - 23) / 16, (72 - k) / 16),
            clip((k - 7) / 16, (56 - k) / 16),
            clip((k + 9) / 16, (40 - k) / 16))


def pink(k):
    t = k / 63
    return tuple(math.sqrt((2 * t + h) / 3) for h in hot(k))


PRISM = [(1, 0, 0), (1, 0.5, 0), (1, 1, 0), (0, 1, 0), (0, 0, 1), (0.6667, 0, 1)]

RULES = {
    "autumn": lambda k, t: (1, t, 0),
    "cool": lambda k, t: (t, 1 - t, 1),
    "copper": lambda k, t: (min(1, 1.25 * t), 0.7812 * t, 0.4975 * t),
    "hsv": lambda k, t: colorsys.hsv_to_rgb(k / 64, 1, 1),
    "jet": lambda k, t: jet(k),
    "pink": lambda k, t: pink(k),
    "prism": lambda k, t: PRISM[k % len(PRISM)],
    "spring": lambda k, t: (1, t, 1 - t),
    "summer": lambda k, t: (t, 0.5 + t / 2, 0.4),
    "winter": lambda k, t: (0, t, 1 - t / 2),
}

BLUE_YELLOW = [
    "0.000 0.000 0.000", "0.000 0.000 0.643", "0.012 0.416 0.863", "0.000 0.843 0.843",
    "0.898 0.898 0.898", "0.000 1.000 0.000", "1.000 1.000 0.000", "1.000 0.502 0.000",
    "1.000 1.000 1.000",
]


def number(value):
    text = "%.4f" % value
    if float(text) == 0.0:
        return "0"
    return text


def write_rules():
    for name, rule in RULES.items():
        lines = []
        for k in range(ROWS):
            row = rule(k, k / 63)
            lines.append("".join(number(v).rjust(COLUMN_WIDTH) for v in row))
        with open(os.path.join(OUT, name + ".txt"), "wb") as out:
            out.write("".join(line + "\r\n" for line in lines).encode("ascii"))


def write_blue_yellow():
    with open(os.path.join(OUT, "blue-yellow.txt"), "wb") as out:
        out.write("\r\n".join(BLUE_YELLOW).encode("ascii"))


os.makedirs(OUT, exist_ok=True)
write_rules()
write_blue_yellow()
