#!/usr/bin/python3
"""What the tools write for a picture: a palette PNG when 256 colours keep its look, full colour when they do not.

Read back with Pillow, each file must hold what the game will draw: see-through pixels stay see-through, and a
picture written in full colour comes back exactly.
"""
import os
import random
import sys
import tempfile
import unittest

from PIL import Image, ImageChops, ImageDraw

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "tools"))
from kavren_draw import save_png  # noqa: E402


def soft_badge(size=96):
    """Flat shapes on a clear ground with a soft edge: the kind of art most of ours is."""
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.ellipse((8, 8, size - 8, size - 8), fill=(242, 180, 65, 255), outline=(14, 18, 38, 160), width=5)
    draw.rectangle((size // 3, size // 3, 2 * size // 3, 2 * size // 3), fill=(46, 196, 166, 200))
    return image


def noise(size=96):
    """Every pixel its own colour: no 256 of them keep its look."""
    rng = random.Random(7)
    image = Image.new("RGB", (size, size))
    image.putdata([(rng.randrange(256), rng.randrange(256), rng.randrange(256)) for _ in range(size * size)])
    return image


def written(image):
    folder = tempfile.mkdtemp(prefix="kq-png-")
    path = os.path.join(folder, "picture.png")
    save_png(image, path)
    with open(path, "rb") as f:
        header = f.read(26)
    return Image.open(path), header[25]


def worst_blended_difference(a, b):
    """The largest difference of any channel as the game blends it (colour times alpha), 0-255."""
    a, b = a.convert("RGBA"), b.convert("RGBA")
    worst = 0
    for x, y in zip(a.getdata(), b.getdata()):
        worst = max(worst, abs(x[3] - y[3]), *(abs(x[c] * x[3] - y[c] * y[3]) // 255 for c in range(3)))
    return worst


class SavePng(unittest.TestCase):
    def test_flat_art_is_written_with_a_palette_and_keeps_its_alpha(self):
        badge = soft_badge()
        back, colour_type = written(badge)
        self.assertEqual(colour_type, 3, "a palette PNG")
        self.assertIn("transparency", back.info, "the see-through entries have their alpha (tRNS)")
        rgba = back.convert("RGBA")
        self.assertEqual(rgba.getpixel((0, 0))[3], 0, "the clear ground stays clear")
        self.assertEqual(rgba.getpixel((48, 48))[3], 200, "a half-clear shape keeps its alpha")
        self.assertLessEqual(worst_blended_difference(badge, back), 40)

    def test_an_opaque_picture_in_a_palette_has_no_alpha(self):
        back, colour_type = written(soft_badge().convert("RGB"))
        self.assertEqual(colour_type, 3)
        self.assertNotIn("transparency", back.info)

    def test_what_256_colours_cannot_hold_is_written_in_full_colour_exactly(self):
        picture = noise()
        back, colour_type = written(picture)
        self.assertEqual(colour_type, 2, "RGB, not a palette")
        self.assertIsNone(ImageChops.difference(picture, back.convert("RGB")).getbbox(), "every pixel as it was")

    def test_the_same_picture_gives_the_same_bytes(self):
        folder = tempfile.mkdtemp(prefix="kq-png-")
        first, second = os.path.join(folder, "a.png"), os.path.join(folder, "b.png")
        save_png(soft_badge(), first)
        save_png(soft_badge(), second)
        with open(first, "rb") as a, open(second, "rb") as b:
            self.assertEqual(a.read(), b.read())


if __name__ == "__main__":
    unittest.main()
