#!/usr/bin/python3
"""Draws the interface pictures of the game into data/pictures/ui/.

Backgrounds, icons, rank badges, the four mode banners, the fire frames and the
spark. One palette for all of it: night indigo behind, amber and gold for
warmth, teal for right and coral for wrong.

    tools/make_ui_art.py [--out DIR]
"""
import argparse
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kavren_lore import Lore  # noqa: E402
from kavren_draw import catmull, darker, lighter, mix, save_jpeg, save_png, seeded  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"

NIGHT_TOP = (14, 18, 52)
NIGHT_MID = (30, 34, 96)
NIGHT_LOW = (58, 44, 120)
INDIGO = (42, 47, 122)
AMBER = (242, 180, 65)
GOLD = (255, 214, 122)
DEEP_GOLD = (196, 124, 32)
TEAL = (46, 196, 166)
CORAL = (255, 107, 94)
CREAM = (255, 244, 222)
SILVER = (206, 214, 236)
BRONZE = (200, 122, 70)


# ---------------------------------------------------------------- helpers
class Layer:
    """An RGBA picture drawn at `k` times its final size."""

    def __init__(self, w, h, k=4):
        self.w, self.h, self.k = w, h, k
        self.img = Image.new("RGBA", (w * k, h * k), (0, 0, 0, 0))

    def mask(self):
        return Image.new("L", self.img.size, 0)

    def draw_mask(self):
        m = self.mask()
        return m, ImageDraw.Draw(m)

    def paint(self, mask, colour, opacity=1.0):
        if opacity < 1.0:
            mask = mask.point(lambda v: int(v * opacity))
        solid = Image.new("RGBA", self.img.size, colour + (255,))
        solid.putalpha(mask)
        self.img = Image.alpha_composite(self.img, solid)

    def paint_gradient(self, mask, top, bottom, y0=0, y1=None):
        y1 = self.img.size[1] if y1 is None else y1
        col = Image.new("RGBA", (1, self.img.size[1]))
        for y in range(self.img.size[1]):
            t = min(max((y - y0) / max(y1 - y0, 1), 0), 1)
            col.putpixel((0, y), mix(top, bottom, t) + (255,))
        grad = col.resize(self.img.size)
        grad.putalpha(mask)
        self.img = Image.alpha_composite(self.img, grad)

    def glow(self, mask, colour, radius, opacity=0.8):
        self.paint(mask.filter(ImageFilter.GaussianBlur(radius * self.k)), colour, opacity)

    def shadow(self, mask, dx=0, dy=3, radius=3, opacity=0.45):
        m = Image.new("L", mask.size, 0)
        m.paste(mask, (int(dx * self.k), int(dy * self.k)))
        self.paint(m.filter(ImageFilter.GaussianBlur(radius * self.k)), (6, 8, 24), opacity)

    def s(self, *v):
        """Scale final-size numbers to drawing size."""
        return [x * self.k for x in v]

    def result(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def ellipse(layer, cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    m, d = layer.draw_mask()
    d.ellipse(layer.s(cx - rx, cy - ry, cx + rx, cy + ry), fill=255)
    return m


def polygon(layer, points, smooth=False):
    m, d = layer.draw_mask()
    p = [(x * layer.k, y * layer.k) for (x, y) in points]
    d.polygon(catmull(p) if smooth else p, fill=255)
    return m


def stroke(layer, points, width, smooth=False):
    m, d = layer.draw_mask()
    p = [(x * layer.k, y * layer.k) for (x, y) in points]
    if smooth:
        p = catmull(p, closed=False)
    d.line(p, fill=255, width=int(width * layer.k), joint="curve")
    r = width * layer.k / 2
    for (x, y) in (p[0], p[-1]):
        d.ellipse((x - r, y - r, x + r, y + r), fill=255)
    return m


def rounded(layer, x0, y0, x1, y1, r):
    m, d = layer.draw_mask()
    d.rounded_rectangle(layer.s(x0, y0, x1, y1), radius=r * layer.k, fill=255)
    return m


def star_points(cx, cy, r_out, r_in, n, rot=-90):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def cut(a, b):
    from PIL import ImageChops
    return ImageChops.subtract(a, b)


def both(a, b):
    from PIL import ImageChops
    return ImageChops.multiply(a, b)


def flame_points(cx, base, w, h, wobble=0.0, lean=0.0):
    """A teardrop flame standing on `base`, tip at base - h."""
    return [(cx + lean * h, base - h), (cx + w * 0.35 + wobble, base - h * 0.62), (cx + w * 0.5, base - h * 0.28),
            (cx + w * 0.42, base - h * 0.08), (cx, base), (cx - w * 0.42, base - h * 0.08),
            (cx - w * 0.5, base - h * 0.28), (cx - w * 0.35 - wobble, base - h * 0.62)]


def text_mask(layer, text, size, cx, cy):
    font = ImageFont.truetype(FONT, int(size * layer.k))
    m, d = layer.draw_mask()
    l, t, r, b = d.textbbox((0, 0), text, font=font)
    d.text((cx * layer.k - (l + r) / 2, cy * layer.k - (t + b) / 2), text, font=font, fill=255)
    return m


# ---------------------------------------------------------------- backgrounds
def sky(layer, rng, stars=220):
    W, H = layer.w, layer.h
    full = rounded(layer, -10, -10, W + 10, H + 10, 0)
    layer.paint_gradient(full, NIGHT_TOP, NIGHT_LOW, 0, layer.img.size[1])
    m, d = layer.draw_mask()
    for _ in range(stars):
        x, y = rng.uniform(0, W), rng.uniform(0, H * 0.72)
        r = rng.choice((1.2, 1.6, 2.2, 3.0))
        d.ellipse(layer.s(x - r, y - r, x + r, y + r), fill=int(rng.uniform(120, 255)))
    layer.glow(m, (200, 210, 255), 2.5, 0.7)
    layer.paint(m, (240, 242, 255))
    for _ in range(9):
        x, y = rng.uniform(60, W - 60), rng.uniform(60, H * 0.55)
        tw = polygon(layer, star_points(x, y, 14, 2.5, 4))
        layer.glow(tw, (220, 228, 255), 6, 0.6)
        layer.paint(tw, (250, 250, 255))


def make_menu_background(path):
    W, H = 1080, 1920
    L = Layer(W, H, k=2)
    rng = seeded("menu-background")
    sky(L, rng)
    # moonless night: a soft amber glow where the valley lamps are
    L.glow(ellipse(L, W / 2, H * 0.78, 620, 260), AMBER, 120, 0.35)
    # far ridge, the crag with Orrim Tower, near hills
    far = [(0, 1270)] + [(x, 1250 - 70 * math.sin(x / 170.0) - 40 * math.sin(x / 61.0)) for x in range(0, W + 1, 40)] + \
          [(W, H), (0, H)]
    L.paint(polygon(L, far), (40, 38, 98))
    crag = [(430, 1480), (560, 1330), (680, 1090), (760, 985), (850, 965), (905, 1025), (990, 1230), (1080, 1300),
            (1080, H), (430, H)]
    L.paint(polygon(L, crag), (30, 28, 78))
    tower = [(808, 980), (812, 720), (800, 720), (830, 650), (860, 720), (848, 720), (852, 980)]
    L.paint(polygon(L, tower), (24, 22, 64))
    win = rounded(L, 823, 760, 837, 790, 6)
    L.glow(win, GOLD, 14, 0.9)
    L.paint(win, GOLD)
    bell = ellipse(L, 830, 700, 7)
    L.paint(bell, DEEP_GOLD)
    near = [(0, 1440)] + [(x, 1420 - 60 * math.sin(x / 230.0 + 1.0) - 22 * math.sin(x / 77.0)) for x in range(0, W + 1, 30)] + \
           [(W, H), (0, H)]
    L.paint(polygon(L, near), (22, 20, 58))
    # the river catching the light, winding down to us: its far stretch runs straight up the gap between the
    # menu's middle two round buttons and their captions, so no lamp crosses a word, and only then bends
    river = []
    for i in range(0, 41):
        t = i / 40
        y = 1440 + t * (H - 1440)
        bend = min(max((t - 0.4) / 0.6, 0), 1)
        x = W * 0.5 + 170 * math.sin(bend * 3.6) * bend
        river.append((x, y, 3 + 160 * t * t))
    left = [(x - w, y) for (x, y, w) in river]
    right = [(x + w, y) for (x, y, w) in reversed(river)]
    rm = polygon(L, left + right)
    L.paint_gradient(rm, (70, 80, 170), (120, 110, 190), 1440 * L.k, H * L.k)
    shine, d = L.draw_mask()
    for i in range(6, 40, 3):
        x, y, w = river[i]
        d.line(L.s(x - w * 0.5, y, x + w * 0.3, y), fill=200, width=3 * L.k)
    L.paint(both(shine, rm), (200, 200, 255), 0.5)
    # lamps along the banks
    lamps, d = L.draw_mask()
    for i in range(2, 40, 3):
        x, y, w = river[i]
        for side in (-1, 1):
            lx = x + side * (w + (30 + 10 * math.sin(i)) * (0.4 + 0.6 * i / 40))  # nearer the bank far off
            r = 3 + i * 0.18
            d.ellipse(L.s(lx - r, y - r, lx + r, y + r), fill=255)
    L.glow(lamps, AMBER, 12, 0.9)
    L.paint(lamps, GOLD)
    # drifting glow motes, low and warm
    motes, d = L.draw_mask()
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(H * 0.45, H * 0.95)
        r = rng.uniform(2, 5)
        d.ellipse(L.s(x - r, y - r, x + r, y + r), fill=int(rng.uniform(120, 255)))
    L.glow(motes, AMBER, 6, 0.8)
    L.paint(motes, GOLD, 0.8)
    out = L.result().convert("RGB")
    save_jpeg(out, path)


def make_game_background(path):
    W, H = 1080, 1920
    L = Layer(W, H, k=2)
    rng = seeded("game-background")
    full = rounded(L, -10, -10, W + 10, H + 10, 0)
    L.paint_gradient(full, (20, 24, 66), (36, 30, 88), 0, L.img.size[1])
    # a faint honeycomb of lamp panes, stronger at the edges, so the middle stays calm
    hexes, d = L.draw_mask()
    r = 70
    w = r * math.sqrt(3)
    for row in range(-1, int(H / (r * 1.5)) + 2):
        for col in range(-1, int(W / w) + 2):
            x = col * w + (w / 2 if row % 2 else 0)
            y = row * r * 1.5
            pts = [(L.k * (x + r * 0.93 * math.cos(math.radians(60 * k + 30))),
                    L.k * (y + r * 0.93 * math.sin(math.radians(60 * k + 30)))) for k in range(6)]
            d.line(pts + [pts[0]], fill=255, width=2 * L.k)
            if rng.random() < 0.06:
                d.polygon(pts, fill=110)
    edge = Image.new("L", L.img.size, 255)
    ImageDraw.Draw(edge).ellipse(L.s(-200, 100, W + 200, H - 100), fill=40)
    edge = edge.filter(ImageFilter.GaussianBlur(160 * L.k))
    L.paint(both(hexes, edge), (120, 130, 230), 0.35)
    L.glow(ellipse(L, W / 2, H * 0.3, 520, 420), (90, 90, 200), 140, 0.4)
    L.glow(ellipse(L, W / 2, H * 1.02, 700, 240), AMBER, 140, 0.25)
    vign = Image.new("L", L.img.size, 255)
    ImageDraw.Draw(vign).ellipse(L.s(-260, -200, W + 260, H + 200), fill=0)
    L.paint(vign.filter(ImageFilter.GaussianBlur(120 * L.k)), (6, 8, 26), 0.6)
    save_jpeg(L.result(), path)


# ---------------------------------------------------------------- icons
def make_coin(path):
    L = Layer(128, 128)
    body = ellipse(L, 64, 66, 56)
    L.shadow(body, 0, 4, 4)
    L.paint(body, DEEP_GOLD)
    face = ellipse(L, 64, 62, 54)
    L.paint_gradient(face, (255, 230, 140), (224, 150, 40), 10 * L.k, 116 * L.k)
    inner = ellipse(L, 64, 62, 42)
    L.paint(cut(face, inner), (250, 200, 80), 0.6)
    L.paint_gradient(inner, (238, 168, 52), (255, 214, 110), 20 * L.k, 104 * L.k)
    hexa = polygon(L, [(64 + 24 * math.cos(math.radians(60 * k + 30)), 62 + 24 * math.sin(math.radians(60 * k + 30)))
                       for k in range(6)])
    ring = cut(hexa, polygon(L, [(64 + 15 * math.cos(math.radians(60 * k + 30)),
                                  62 + 15 * math.sin(math.radians(60 * k + 30))) for k in range(6)]))
    L.paint(ring, (170, 96, 20))
    fl = polygon(L, flame_points(64, 72, 14, 22), smooth=True)
    L.paint(fl, (170, 96, 20))
    shine = polygon(L, [(30, 40), (44, 22), (60, 14), (52, 30), (38, 50)], smooth=True)
    L.paint(both(shine, face), (255, 255, 230), 0.7)
    save_png(L.result(), path)


def make_knife(path):
    # A fernsteel utility knife, point up: straight back, curved belly, wooden grip.
    L = Layer(96, 320)
    blade = polygon(L, [(40, 14), (46, 10), (58, 60), (64, 130), (62, 190), (30, 190), (30, 60)], smooth=True)
    L.shadow(blade, 3, 4, 4)
    L.paint_gradient(blade, (236, 240, 250), (150, 160, 186), 0, 190 * L.k)
    back = polygon(L, [(30, 60), (40, 14), (44, 12), (38, 60), (38, 190), (30, 190)])
    L.paint(both(back, blade), (120, 130, 160), 0.6)
    fern, d = L.draw_mask()
    for i in range(8):
        y = 70 + i * 14
        d.line(L.s(40, y, 54, y - 8), fill=255, width=2 * L.k)
        d.line(L.s(40, y, 50, y + 6), fill=200, width=2 * L.k)
    d.line(L.s(40, 60, 40, 184), fill=255, width=2 * L.k)
    L.paint(both(fern, blade), (110, 120, 150), 0.55)
    edge = stroke(L, [(46, 12), (58, 60), (63, 130), (61, 188)], 2, smooth=True)
    L.paint(edge, (255, 255, 255), 0.8)
    guard = rounded(L, 20, 188, 76, 204, 7)
    L.shadow(guard, 2, 3, 3)
    L.paint_gradient(guard, GOLD, DEEP_GOLD, 188 * L.k, 204 * L.k)
    grip = rounded(L, 30, 202, 64, 300, 14)
    L.shadow(grip, 3, 4, 4)
    L.paint_gradient(grip, (150, 86, 44), (92, 48, 24), 202 * L.k, 300 * L.k)
    grain, d = L.draw_mask()
    for i in range(5):
        x = 36 + i * 6
        d.line(L.s(x, 208, x + 2, 294), fill=255, width=L.k)
    L.paint(both(grain, grip), (70, 34, 16), 0.5)
    for y in (226, 262):
        rv = ellipse(L, 47, y, 5)
        L.paint(rv, GOLD)
    cap = rounded(L, 26, 294, 68, 308, 7)
    L.paint_gradient(cap, GOLD, DEEP_GOLD, 294 * L.k, 308 * L.k)
    save_png(L.result(), path)


def make_lock(path):
    L = Layer(128, 128)
    shackle = cut(rounded(L, 34, 10, 94, 80, 30), rounded(L, 46, 22, 82, 80, 18))
    L.paint_gradient(shackle, (220, 226, 240), (140, 148, 170), 10 * L.k, 70 * L.k)
    body = rounded(L, 22, 54, 106, 120, 16)
    L.shadow(body, 0, 4, 4)
    L.paint_gradient(body, GOLD, DEEP_GOLD, 54 * L.k, 120 * L.k)
    L.paint(cut(body, rounded(L, 26, 58, 102, 116, 13)), (255, 236, 170), 0.5)
    hole = ellipse(L, 64, 80, 9)
    L.paint(hole, (70, 40, 14))
    L.paint(polygon(L, [(59, 84), (69, 84), (72, 102), (56, 102)]), (70, 40, 14))
    save_png(L.result(), path)


def check_shape(L, cx, cy, size, width):
    return stroke(L, [(cx - size * 0.5, cy + size * 0.02), (cx - size * 0.14, cy + size * 0.36),
                      (cx + size * 0.52, cy - size * 0.34)], width)


def make_reached(path):
    L = Layer(128, 128)
    disc = ellipse(L, 64, 64, 54)
    L.shadow(disc, 0, 3, 4)
    L.paint(ellipse(L, 64, 64, 58), CREAM)
    L.paint_gradient(disc, lighter(TEAL, 0.25), darker(TEAL, 0.3), 10 * L.k, 118 * L.k)
    tick = check_shape(L, 64, 66, 62, 13)
    L.shadow(tick, 0, 2, 2, 0.35)
    L.paint(tick, (255, 255, 255))
    save_png(L.result(), path)


def make_correct(path):
    L = Layer(256, 256)
    tick = check_shape(L, 128, 134, 170, 34)
    L.glow(tick, TEAL, 16, 0.9)
    L.paint(check_shape(L, 128, 134, 170, 44), darker(TEAL, 0.35))
    L.paint(tick, lighter(TEAL, 0.15))
    L.paint(check_shape(L, 124, 128, 150, 10), (255, 255, 255), 0.45)
    save_png(L.result(), path)


def make_wrong(path):
    L = Layer(256, 256)
    a = stroke(L, [(66, 66), (190, 190)], 36)
    b = stroke(L, [(190, 66), (66, 190)], 36)
    cross = Image.composite(Image.new("L", a.size, 255), b, a)
    L.glow(cross, CORAL, 16, 0.9)
    outline = Image.composite(Image.new("L", a.size, 255), stroke(L, [(190, 66), (66, 190)], 46),
                              stroke(L, [(66, 66), (190, 190)], 46))
    L.paint(outline, darker(CORAL, 0.4))
    L.paint(cross, CORAL)
    shine = Image.composite(Image.new("L", a.size, 255), stroke(L, [(176, 74), (120, 130)], 8),
                            stroke(L, [(74, 74), (120, 120)], 8))
    L.paint(shine, (255, 255, 255), 0.45)
    save_png(L.result(), path)


def badge_base(L, colour_top, colour_bottom):
    disc = ellipse(L, 64, 64, 56)
    L.shadow(disc, 0, 3, 4)
    L.paint(ellipse(L, 64, 64, 60), GOLD)
    L.paint_gradient(disc, colour_top, colour_bottom, 8 * L.k, 120 * L.k)
    return disc


def make_language(path, code):
    L = Layer(128, 128)
    if code == "en":
        disc = badge_base(L, (70, 110, 210), (30, 50, 130))
        # our own river flag: a gold band across with a lamp dot
        band = both(disc, polygon(L, [(0, 56), (128, 46), (128, 66), (0, 76)]))
        L.paint(band, (242, 180, 65), 0.35)
    else:
        disc = badge_base(L, (214, 90, 110), (120, 30, 70))
        band = both(disc, polygon(L, [(0, 46), (128, 56), (128, 76), (0, 66)]))
        L.paint(band, (255, 230, 160), 0.3)
    t = text_mask(L, code.upper(), 44, 64, 66)
    L.shadow(t, 0, 2, 2, 0.5)
    L.paint(t, (255, 255, 255))
    save_png(L.result(), path)


def speaker(L):
    body = polygon(L, [(22, 50), (42, 50), (66, 28), (66, 100), (42, 78), (22, 78)])
    return body


def make_sound(path, on):
    L = Layer(128, 128)
    badge_base(L, (60, 66, 160), (26, 30, 90))
    sp = speaker(L)
    L.paint(sp, CREAM)
    if on:
        for r, w in ((16, 7), (30, 7)):
            m, d = L.draw_mask()
            d.arc(L.s(66 - r + 8, 64 - r, 66 + r + 8, 64 + r), -50, 50, fill=255, width=w * L.k)
            L.paint(m, GOLD)
    else:
        x = Image.composite(Image.new("L", sp.size, 255), stroke(L, [(80, 50), (104, 78)], 8),
                            stroke(L, [(80, 78), (104, 50)], 8))
        L.paint(x, CORAL)
    save_png(L.result(), path)


def make_back(path):
    L = Layer(128, 128)
    badge_base(L, (60, 66, 160), (26, 30, 90))
    arrow = stroke(L, [(88, 64), (40, 64)], 13)
    head = stroke(L, [(60, 40), (38, 64), (60, 88)], 13)
    both_ = Image.composite(Image.new("L", arrow.size, 255), head, arrow)
    L.shadow(both_, 0, 2, 2, 0.4)
    L.paint(both_, CREAM)
    save_png(L.result(), path)


def make_person(path, woman):
    """The man/woman buttons' marks: a head and shoulders, short hair or long, in the button icons' style."""
    L = Layer(256, 256)
    colour = (255, 138, 176) if woman else (90, 168, 224)
    hair = darker(colour, 0.45)
    parts = []
    if woman:
        parts.append((polygon(L, [(78, 96), (128, 40), (178, 96), (186, 176), (70, 176)], smooth=True), hair))
    shoulders = polygon(L, [(40, 236), (56, 186), (96, 166), (160, 166), (200, 186), (216, 236)], smooth=True)
    parts.append((shoulders, colour))
    parts.append((ellipse(L, 128, 108, 50, 56), lighter(colour, 0.35)))
    if not woman:
        parts.append((both(ellipse(L, 128, 92, 54, 46), polygon(L, [(60, 40), (196, 40), (196, 92), (60, 92)])), hair))
    outline = Image.new("L", L.img.size, 0)
    for mask, _ in parts:
        outline = Image.composite(Image.new("L", mask.size, 255), outline, mask)
    L.shadow(outline, 0, 4, 4)
    for mask, c in parts:
        L.paint(mask, c)
    save_png(L.result(), path)


def make_glow(path):
    """A soft round glow, white at the heart and gone at the rim; tinted where it is used."""
    L = Layer(256, 256, k=1)
    m, d = L.draw_mask()
    rings = 64
    for i in range(rings, 0, -1):
        r = 128 * i / rings
        d.ellipse((128 - r, 128 - r, 128 + r, 128 + r), fill=int(255 * (1 - i / rings) ** 1.15))
    L.paint(m.filter(ImageFilter.GaussianBlur(6)), (255, 255, 255))
    save_png(L.result(), path)


def make_next(path):
    """The back arrow turned round, for turning a page forward."""
    make_back(path)
    with Image.open(path) as im:
        turned = im.transpose(Image.FLIP_LEFT_RIGHT)
    save_png(turned, path)


def make_star(path):
    L = Layer(128, 128)
    st = polygon(L, star_points(64, 68, 56, 24, 5))
    L.shadow(st, 0, 4, 4)
    L.paint(st, DEEP_GOLD)
    inner = polygon(L, star_points(64, 68, 48, 20, 5))
    L.paint_gradient(inner, (255, 236, 150), (236, 160, 40), 14 * L.k, 120 * L.k)
    shine = both(inner, polygon(L, [(0, 0), (128, 0), (128, 50), (0, 70)]))
    L.paint(shine, (255, 255, 255), 0.25)
    save_png(L.result(), path)


def make_video(path):
    """The mark on every button that plays a video: a play sign on a night disc with a strip of film round it."""
    L = Layer(64, 64)
    disc = ellipse(L, 32, 32, 27)
    L.shadow(disc, 0, 2, 2)
    L.paint(disc, CREAM)
    L.paint(ellipse(L, 32, 32, 23), NIGHT_TOP)
    # the film's holes, eight round the rim
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        L.paint(ellipse(L, 32 + 25 * math.cos(a), 32 + 25 * math.sin(a), 1.6), NIGHT_TOP)
    play = polygon(L, [(26, 20), (26, 44), (46, 32)], smooth=False)
    L.paint(play, GOLD)
    save_png(L.result(), path)


def make_gear(path):
    """Settings: a cog with eight teeth and a hole in the middle."""
    L = Layer(128, 128)
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 90)
        r = 54 if (i % 4) in (0, 1) else 40
        pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    cog = cut(polygon(L, pts), ellipse(L, 64, 64, 17))
    L.shadow(cog, 0, 3, 3)
    L.paint_gradient(cog, GOLD, DEEP_GOLD, 10 * L.k, 118 * L.k)
    ring = cut(ellipse(L, 64, 64, 30), ellipse(L, 64, 64, 24))
    L.paint(ring, (255, 255, 255), 0.22)
    save_png(L.result(), path)


def make_modes(path):
    """Extra modes: three question cards fanned out like a hand."""
    L = Layer(128, 128)
    for angle, colour in ((-18, TEAL), (18, CORAL), (0, AMBER)):
        card = rounded(L, 40, 22, 88, 98, 9).rotate(angle, resample=Image.BICUBIC, center=(64 * L.k, 104 * L.k))
        L.shadow(card, 0, 2, 3, 0.5)
        L.paint(card, colour)
        face = rounded(L, 46, 28, 82, 92, 6).rotate(angle, resample=Image.BICUBIC, center=(64 * L.k, 104 * L.k))
        L.paint(face, (255, 255, 255), 0.18)
    mark = text_mask(L, "?", 40, 64, 58)
    L.paint(mark, (27, 31, 58))
    save_png(L.result(), path)


# ---------------------------------------------------------------- ranks
def make_rank(path, level):
    """Four grades of the guild ladder, each a little grander than the last."""
    L = Layer(256, 256)
    metal = {1: (BRONZE, (130, 70, 36)), 2: (SILVER, (120, 130, 160)), 3: (GOLD, DEEP_GOLD),
             4: ((255, 226, 140), (210, 120, 30))}[level]
    cx, cy = 128, 132
    if level >= 3:
        rays = polygon(L, star_points(cx, cy, 120 if level == 4 else 108, 80, 16 if level == 4 else 8,
                                      rot=-90 + (11.25 if level == 4 else 22.5)))
        L.shadow(rays, 0, 4, 5)
        L.paint_gradient(rays, lighter(metal[0], 0.2), metal[1], 10 * L.k, 250 * L.k)
    if level == 4:
        L.glow(ellipse(L, cx, cy, 90), GOLD, 18, 0.6)
        # two reed wreaths climbing from the bottom, leaves laid along the rim
        for s in (-1, 1):
            for i in range(6):
                a = math.radians(90 + s * (28 + i * 22))
                x, y = cx + 100 * math.cos(a), cy + 100 * math.sin(a)
                tx, ty = -math.sin(a) * s, math.cos(a) * s
                nx, ny = math.cos(a), math.sin(a)
                leaf = polygon(L, [(x + tx * 17, y + ty * 17), (x + nx * 7, y + ny * 7), (x - tx * 17, y - ty * 17),
                                   (x - nx * 7, y - ny * 7)], smooth=True)
                L.shadow(leaf, 0, 2, 2, 0.3)
                L.paint(leaf, TEAL if i % 2 else lighter(TEAL, 0.25))
    disc = ellipse(L, cx, cy, 86)
    L.shadow(disc, 0, 5, 6)
    L.paint(disc, metal[1])
    face = ellipse(L, cx, cy - 2, 82)
    L.paint_gradient(face, lighter(metal[0], 0.25), metal[1], (cy - 84) * L.k, (cy + 80) * L.k)
    inner = ellipse(L, cx, cy - 2, 64)
    L.paint(cut(face, inner), lighter(metal[0], 0.4), 0.35)
    L.paint_gradient(inner, (40, 44, 120), (18, 20, 64), (cy - 66) * L.k, (cy + 62) * L.k)
    if level >= 2:
        dots, d = L.draw_mask()
        n = 12 if level == 2 else 16
        for i in range(n):
            a = 2 * math.pi * i / n
            x, y = cx + 73 * math.cos(a), cy - 2 + 73 * math.sin(a)
            d.ellipse(L.s(x - 3.5, y - 3.5, x + 3.5, y + 3.5), fill=255)
        L.paint(dots, lighter(metal[0], 0.5))
    # the flame every grade carries, taller as the grade rises
    h = 50 + level * 12
    outer = polygon(L, flame_points(cx, cy + 34, 40 + level * 4, h), smooth=True)
    L.glow(outer, AMBER, 8, 0.7)
    L.paint(outer, (250, 140, 50))
    L.paint(polygon(L, flame_points(cx, cy + 34, 26 + level * 2, h * 0.7), smooth=True), GOLD)
    L.paint(polygon(L, flame_points(cx, cy + 34, 12, h * 0.38), smooth=True), CREAM)
    if level >= 3:
        for s in (-1, 1):
            sm = polygon(L, flame_points(cx + s * 34, cy + 36, 16, 26 + level * 4), smooth=True)
            L.paint(sm, (250, 160, 60))
    if level == 4:
        gem = polygon(L, [(cx, 18), (cx + 16, 34), (cx, 52), (cx - 16, 34)])
        L.shadow(gem, 0, 3, 3)
        L.paint(gem, CORAL)
        L.paint(polygon(L, [(cx, 22), (cx + 8, 32), (cx, 36)]), (255, 220, 220), 0.8)
    shine = both(face, polygon(L, [(40, 60), (110, 40), (90, 70), (50, 100)], smooth=True))
    L.paint(shine, (255, 255, 255), 0.18)
    save_png(L.result(), path)


# ---------------------------------------------------------------- mode banners
def make_mode(path, title, kind):
    W, H = 720, 300
    L = Layer(W, H, k=2)
    card = rounded(L, 8, 8, W - 8, H - 14, 44)
    L.shadow(card, 0, 6, 8, 0.55)
    L.paint(rounded(L, 4, 4, W - 4, H - 10, 48), GOLD)
    L.paint_gradient(card, (64, 62, 160), (26, 24, 84), 8 * L.k, (H - 14) * L.k)
    rng = seeded("mode-" + kind)
    sparkle, d = L.draw_mask()
    for _ in range(40):
        x, y = rng.uniform(20, W - 20), rng.uniform(20, H - 30)
        r = rng.uniform(1.2, 3.0)
        d.ellipse(L.s(x - r, y - r, x + r, y + r), fill=255)
    L.paint(both(sparkle, card), (220, 226, 255), 0.7)
    L.glow(both(ellipse(L, 150, 150, 120), card), AMBER, 40, 0.35)
    if kind == "picture":
        frame = rounded(L, 76, 52, 224, 232, 22)
        L.shadow(frame, 0, 5, 6)
        L.paint(frame, GOLD)
        inside = rounded(L, 88, 64, 212, 220, 14)
        L.paint_gradient(inside, (240, 170, 90), (150, 60, 90), 64 * L.k, 220 * L.k)
        bust = both(inside, Image.composite(Image.new("L", card.size, 255), ellipse(L, 150, 216, 62, 44),
                                            ellipse(L, 150, 128, 34, 40)))
        L.paint(bust, (34, 30, 80))
        q = text_mask(L, "?", 46, 150, 128)
        L.paint(q, GOLD)
    else:
        bubble = rounded(L, 62, 62, 238, 196, 36)
        tail = polygon(L, [(100, 186), (150, 186), (84, 238)])
        shape = Image.composite(Image.new("L", card.size, 255), tail, bubble)
        L.shadow(shape, 0, 5, 6)
        L.paint(shape, CREAM)
        for i, w in enumerate((120, 96, 108)):
            L.paint(rounded(L, 92, 92 + i * 30, 92 + w, 106 + i * 30, 7), (90, 88, 170))
        q = text_mask(L, "?", 60, 214, 84)
        L.shadow(q, 0, 2, 2, 0.5)
        L.paint(q, AMBER)
    size = 62
    font = ImageFont.truetype(FONT, int(size * L.k))
    while font.getlength(title) > (W - 340) * L.k and size > 30:
        size -= 2
        font = ImageFont.truetype(FONT, int(size * L.k))
    t = text_mask(L, title, size, (262 + W - 48) / 2, H / 2 - 8)
    L.shadow(t, 0, 4, 3, 0.6)
    L.paint(t, (255, 236, 190))
    save_png(L.result(), path)


# ---------------------------------------------------------------- fire and spark
def make_fire(path, frame):
    """One of four flame frames; the shapes sway on slow sines so the loop closes."""
    W, H = 128, 192
    L = Layer(W, H)
    ph = frame / 4 * 2 * math.pi
    base = 176
    glow = ellipse(L, 64, 120, 46, 62)
    L.glow(glow, (255, 120, 40), 16, 0.45)
    layers = [((236, 70, 40), 96, 150, 10), ((250, 130, 40), 76, 124, 8), ((255, 196, 70), 54, 92, 6),
              ((255, 244, 200), 28, 52, 3)]
    for i, (col, w, h, wob) in enumerate(layers):
        hh = h * (1 + 0.06 * math.sin(ph + i))
        lean = 0.08 * math.sin(ph + i * 0.7)
        fl = polygon(L, flame_points(64, base, w * (1 + 0.04 * math.cos(ph * 2 + i)), hh, wob * math.sin(ph * 2 + i),
                                     lean), smooth=True)
        L.paint(fl, col)
    for j in range(2):
        t = (frame / 4 + j * 0.5) % 1.0
        x = 64 + 26 * math.sin(ph + j * 2.5)
        y = base - 100 - t * 70
        r = 5 * (1 - t) + 1
        tongue = polygon(L, flame_points(x, y + r * 3, r * 2.4, r * 5), smooth=True)
        L.paint(tongue, (255, 150, 50), 1 - t * 0.7)
    ember = ellipse(L, 64, base + 2, 38, 7)
    L.paint(ember, (120, 40, 20), 0.8)
    save_png(L.result(), path)


def make_spark(path):
    L = Layer(64, 64)
    L.glow(ellipse(L, 32, 32, 16), AMBER, 8, 0.9)
    L.glow(ellipse(L, 32, 32, 8), GOLD, 4, 1.0)
    L.paint(polygon(L, star_points(32, 32, 14, 2.4, 4)), (255, 246, 214), 0.9)
    L.paint(ellipse(L, 32, 32, 4), (255, 255, 240))
    save_png(L.result(), path)


# ---------------------------------------------------------------- codex
def make_codex(path):
    """The codex: a closed book with an amber lamp-pane stamp on its cover."""
    L = Layer(128, 128)
    pages = rounded(L, 30, 22, 104, 108, 8)
    L.shadow(pages, 0, 3, 3)
    L.paint(pages, CREAM)
    cover = rounded(L, 24, 16, 98, 104, 9)
    L.paint_gradient(cover, (186, 84, 60), (110, 36, 40), 16 * L.k, 104 * L.k)
    L.paint(stroke(L, [(34, 18), (34, 102)], 5), darker((110, 36, 40), 0.3))
    hexagon = [(61 + 18 * math.cos(math.radians(60 * k + 30)), 58 + 18 * math.sin(math.radians(60 * k + 30)))
               for k in range(6)]
    L.paint(polygon(L, hexagon), GOLD)
    L.paint(polygon(L, [(61 + 10 * math.cos(math.radians(60 * k + 30)), 58 + 10 * math.sin(math.radians(60 * k + 30)))
                        for k in range(6)]), AMBER)
    save_png(L.result(), path)


def make_guild(path, faction):
    """A guild's badge for its codex card: the guild's colours and the motif its portraits carry."""
    pal = {k: tuple(int(v[i:i + 2], 16) for i in (1, 3, 5)) for k, v in faction["palette"].items()}
    L = Layer(256, 256, k=2)
    disc = ellipse(L, 128, 128, 112)
    L.shadow(disc, 0, 5, 6)
    L.paint(ellipse(L, 128, 128, 120), GOLD)
    L.paint_gradient(disc, pal["top"], pal["bottom"], 16 * L.k, 240 * L.k)
    motif = faction["motif"]
    if motif == "hexes":
        mark = polygon(L, [(128 + 62 * math.cos(math.radians(60 * k + 30)), 128 + 62 * math.sin(math.radians(60 * k + 30)))
                           for k in range(6)])
        mark = cut(mark, polygon(L, [(128 + 34 * math.cos(math.radians(60 * k + 30)),
                                      128 + 34 * math.sin(math.radians(60 * k + 30))) for k in range(6)]))
    elif motif == "waves":
        mark = L.mask()
        for dy in (-30, 0, 30):
            w = stroke(L, [(58 + x, 128 + dy + 12 * math.sin(x / 14.0)) for x in range(0, 141, 10)], 14, smooth=True)
            mark = Image.composite(Image.new("L", w.size, 255), mark, w)
    elif motif == "lattice":
        mark = cut(polygon(L, [(128, 52), (188, 128), (128, 204), (68, 128)]),
                   polygon(L, [(128, 82), (164, 128), (128, 174), (92, 128)]))
    elif motif == "sparks":
        mark = polygon(L, [(64, 96), (192, 96), (158, 128), (158, 172), (98, 172), (98, 128)])
    else:
        mark = polygon(L, star_points(128, 128, 70, 28, 5))
    L.glow(mark, pal["glow"], 8, 0.7)
    L.paint(mark, pal["motif"])
    save_png(L.result(), path)


def make_place(path):
    """Places of the codex: Orrim Crag and its tower over the river at night."""
    L = Layer(256, 256, k=2)
    disc = ellipse(L, 128, 128, 112)
    L.shadow(disc, 0, 5, 6)
    L.paint(ellipse(L, 128, 128, 120), GOLD)
    L.paint_gradient(disc, (58, 70, 150), (16, 20, 60), 16 * L.k, 240 * L.k)
    rng = seeded("codex place")
    for _ in range(18):
        x, y = rng.uniform(40, 216), rng.uniform(40, 120)
        L.paint(both(disc, ellipse(L, x, y, rng.uniform(1.2, 2.6))), CREAM, 0.8)
    hills = both(disc, polygon(L, [(0, 196), (60, 160), (110, 178), (170, 150), (256, 182), (256, 256), (0, 256)],
                                smooth=False))
    L.paint(hills, (34, 40, 92))
    crag = both(disc, polygon(L, [(120, 200), (136, 120), (150, 112), (168, 200)]))
    L.paint(crag, (24, 28, 66))
    tower = polygon(L, [(140, 120), (140, 70), (136, 70), (148, 52), (160, 70), (156, 70), (156, 120)])
    L.paint(tower, (20, 22, 52))
    L.glow(ellipse(L, 148, 80, 6), AMBER, 6, 0.9)
    L.paint(ellipse(L, 148, 80, 4), (255, 220, 140))
    river = both(disc, stroke(L, [(40, 250), (90, 214), (150, 222), (210, 196), (250, 190)], 10, smooth=True))
    L.paint(river, (120, 170, 255), 0.8)
    save_png(L.result(), path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "data", "pictures", "ui"))
    args = ap.parse_args()
    o = args.out
    os.makedirs(o, exist_ok=True)
    jobs = [
        ("menu_bg.jpg", make_menu_background),
        ("game_bg.jpg", make_game_background),
        ("coin.png", make_coin),
        ("knife.png", make_knife),
        ("lock.png", make_lock),
        ("reached.png", make_reached),
        ("check.png", make_correct),
        ("cross.png", make_wrong),
        ("flag_en.png", lambda p: make_language(p, "en")),
        ("flag_ru.png", lambda p: make_language(p, "ru")),
        ("sound_on.png", lambda p: make_sound(p, True)),
        ("sound_off.png", lambda p: make_sound(p, False)),
        ("back.png", make_back),
        ("next.png", make_next),
        ("glow.png", make_glow),
        ("man.png", lambda p: make_person(p, False)),
        ("woman.png", lambda p: make_person(p, True)),
        ("star.png", make_star),
        ("video.png", make_video),
        ("gear.png", make_gear),
        ("modes.png", make_modes),
        ("mode_picture_en.png", lambda p: make_mode(p, "Picture quiz", "picture")),
        ("mode_picture_ru.png", lambda p: make_mode(p, "Угадай героя", "picture")),
        ("mode_text_en.png", lambda p: make_mode(p, "Text quiz", "text")),
        ("mode_text_ru.png", lambda p: make_mode(p, "Вопросы", "text")),
        ("spark.png", make_spark),
    ]
    jobs += [("codex.png", make_codex), ("codex_place.png", make_place)]
    lore = Lore(os.path.join(ROOT, "tools", "lore"))
    jobs += [("guild_%s.png" % f["id"], (lambda f: lambda p: make_guild(p, f))(f)) for f in lore.factions.values()]
    jobs += [("rank%d.png" % n, (lambda n: lambda p: make_rank(p, n))(n)) for n in range(1, 5)]
    jobs += [("fire_%d.png" % n, (lambda n: lambda p: make_fire(p, n))(n)) for n in range(4)]
    for name, job in jobs:
        job(os.path.join(o, name))
        print("ui", name)


if __name__ == "__main__":
    main()
