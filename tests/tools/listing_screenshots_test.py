#!/usr/bin/python3
"""The software-centre listing's screenshots show the game as it is now.

tools/make_screenshots.sh takes them again with the game just built; each must match the one kept in
packaging/screenshots within the golden screens' tolerance (a channel off by more than 24 on at most 0.2% of the
pixels), so a change a player can see fails here until the listing's pictures are made again and looked at.
"""
import os
import subprocess
import sys
import tempfile
import unittest

from PIL import Image, ImageChops

HERE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
KEPT = os.path.join(HERE, "packaging", "screenshots")
GAME = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(HERE, "build", "debug", "kavren-quiz")


def differing_share(a, b):
    if a.size != b.size:
        return 1.0
    diff = ImageChops.difference(a.convert("RGB"), b.convert("RGB"))
    off = sum(1 for pixel in diff.getdata() if max(pixel) > 24)
    return off / (a.size[0] * a.size[1])


class ListingScreenshots(unittest.TestCase):
    def test_the_kept_screenshots_are_what_the_game_shows(self):
        with tempfile.TemporaryDirectory(prefix="kq-shots-") as fresh:
            subprocess.run([os.path.join(HERE, "tools", "make_screenshots.sh"), GAME, fresh], check=True,
                           stdout=subprocess.DEVNULL)
            made = sorted(os.listdir(fresh))
            self.assertEqual(made, sorted(os.listdir(KEPT)))
            self.assertGreaterEqual(len(made), 3)
            for name in made:
                with self.subTest(name), Image.open(os.path.join(fresh, name)) as now, \
                        Image.open(os.path.join(KEPT, name)) as kept:
                    self.assertLessEqual(differing_share(now, kept), 0.002,
                                         f"packaging/screenshots/{name} is not what the game shows now: "
                                         "run tools/make_screenshots.sh and look at what it made")


if __name__ == "__main__":
    unittest.main()
