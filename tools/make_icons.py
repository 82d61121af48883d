#!/usr/bin/python3
"""Draws the game's icon: the desktop theme sizes into packaging/icons/, and the window's own into data/icon.png.

A dusklamp pane of the Amberwrights in gold on the night indigo of the menu, with a cream question mark in it.
Drawn once large and scaled down to every size, so all of them are the same picture.

    tools/make_icons.py [--out DIR]    (DIR gets packaging/icons/... and data/icon.png; default: the repository)
"""
import argparse
import math
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kavren_draw import save_png  # noqa: E402
from make_ui_art import (AMBER, CREAM, DEEP_GOLD, GOLD, NIGHT_LOW, NIGHT_TOP, TEAL, Layer, cut, ellipse,  # noqa: E402
                         polygon, rounded, star_points, text_mask)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
THEME_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
WINDOW_SIZE = 128


def hexagon(cx, cy, r):
    return [(cx + r * math.cos(math.radians(60 * k + 30)), cy + r * math.sin(math.radians(60 * k + 30)))
            for k in range(6)]


def draw(stars):
    L = Layer(256, 256, 4)
    tile = rounded(L, 12, 12, 244, 244, 52)
    L.shadow(tile, 0, 4, 5, 0.5)
    L.paint_gradient(tile, NIGHT_TOP, NIGHT_LOW, 12 * L.k, 244 * L.k)
    if stars:
        # A few fixed stars, the same on every run; at the smallest sizes they would only be noise.
        for x, y, r in ((52, 58, 7), (200, 48, 5), (212, 190, 6), (44, 196, 4)):
            L.paint(polygon(L, star_points(x, y, r, r * 0.22, 4)), (236, 240, 255), 0.9)
    pane = polygon(L, hexagon(128, 132, 92))
    L.glow(pane, AMBER, 10, 0.55)
    L.paint_gradient(pane, GOLD, DEEP_GOLD, 40 * L.k, 224 * L.k)
    inner = polygon(L, hexagon(128, 132, 72))
    L.paint(cut(pane, inner), (170, 96, 20), 0.35)
    L.paint_gradient(inner, (52, 46, 128), NIGHT_TOP, 60 * L.k, 204 * L.k)
    mark = text_mask(L, "?", 118, 128, 128)
    L.paint(mark, CREAM)
    dot = ellipse(L, 186, 196, 14)
    L.paint(dot, TEAL)
    return L.img


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=ROOT)
    out = ap.parse_args().out
    big = {True: draw(True), False: draw(False)}
    for size in THEME_SIZES:
        folder = os.path.join(out, "packaging", "icons", "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        save_png(big[size >= 48].resize((size, size), Image.LANCZOS), os.path.join(folder, "kavren-quiz.png"))
        print("icon", size)
    os.makedirs(os.path.join(out, "data"), exist_ok=True)
    save_png(big[True].resize((WINDOW_SIZE, WINDOW_SIZE), Image.LANCZOS), os.path.join(out, "data", "icon.png"))
    print("icon window", WINDOW_SIZE)


if __name__ == "__main__":
    main()
