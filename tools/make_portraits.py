#!/usr/bin/python3
"""Draws the bust portrait of every character in tools/lore/characters.yaml
into data/pictures/characters/<id>.png (512x512).

The picture quiz is about telling people apart, so every visible choice comes
from the character's `look` in the lore; the only chance involved (freckles,
sparks, stubble) is seeded from the character's id.

    tools/make_portraits.py [--only id,id] [--out DIR]
"""
import argparse
import math
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kavren_lore import Lore, LoreError  # noqa: E402
from kavren_draw import (Canvas, blur, catmull, darker, intersect, lighter, luma,  # noqa: E402
                         minus, mirror, mix, offset, rgb, rim, save_png, seeded)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
S = 1024            # drawing size; the file is half of it
OUT_SIZE = (512, 512)
CROP = (72, 44, 952, 924)   # the bust fills more of the frame on a phone
CX, CY = 512, 430   # middle of the face

FACE = {
    # half width, chin depth, jaw width, chin width (fractions of half width)
    "oval": (150, 212, 0.86, 0.42),
    "round": (162, 196, 0.93, 0.55),
    "long": (140, 236, 0.82, 0.40),
    "square": (158, 206, 0.98, 0.66),
    "heart": (152, 214, 0.76, 0.30),
}

def P(x, y):
    return (CX + x, CY + y)


def pts(seq):
    return [P(x, y) for (x, y) in seq]


class Portrait:
    def __init__(self, person, faction):
        self.p = person
        self.f = faction
        look = person["look"]
        self.look = look
        self.rng = seeded(person["id"])
        self.c = Canvas(S, S)
        self.skin = rgb(look["skin"])
        self.hair = rgb(look["hair"])
        self.eyes = rgb(look["eyes"])
        self.clothes = rgb(look["clothes"])
        self.trim = rgb(look["trim"])
        self.accent = rgb(look["accent"])
        self.hat = rgb(look.get("headwear_color", "#ffffff"))
        self.woman = person["gender"] == "woman"
        self.age = look.get("age", "adult")
        self.marks = set(look.get("marks", []))
        self.style = look["hair_style"]
        self.headwear = look.get("headwear", "none")
        self.W, self.H, self.jaw, self.chin = FACE[look["face"]]
        if self.woman:
            self.W -= 4
        if self.age == "young":
            self.H -= 10
        self.pal = {k: rgb(v) for k, v in faction["palette"].items()}
        self.expression = look["expression"]
        self.skin_shadow = mix(darker(self.skin, 0.22), (120, 40, 60), 0.12)
        self.hair_shadow = darker(self.hair, 0.35) if luma(self.hair) > 60 else lighter(self.hair, 0.02)
        self.hair_light = lighter(self.hair, 0.28 if luma(self.hair) > 60 else 0.16)

    # ------------------------------------------------------------ background
    def background(self):
        c = self.c
        c.img.paste(c.vertical_gradient(self.pal["top"], self.pal["bottom"]), (0, 0))
        c.radial(CX, CY - 20, 470, self.pal["glow"], 0.55)
        motif = c.mask()
        getattr(self, "motif_" + self.f["motif"])(ImageDraw.Draw(motif))
        c.paint(blur(motif, 1.2), self.pal["motif"], 0.22)
        vignette = c.mask()
        ImageDraw.Draw(vignette).rectangle((0, 0, S, S), fill=255)
        ImageDraw.Draw(vignette).ellipse((-160, -180, S + 160, S + 120), fill=0)
        c.paint(blur(vignette, 90), darker(self.pal["bottom"], 0.5), 0.55)

    def motif_hexes(self, d):
        r = 64
        w = r * math.sqrt(3)
        lit = self.rng
        for row in range(-1, 11):
            for col in range(-1, 10):
                x = col * w + (w / 2 if row % 2 else 0)
                y = row * r * 1.5
                hexagon = [(x + r * 0.92 * math.cos(math.radians(60 * k + 30)),
                            y + r * 0.92 * math.sin(math.radians(60 * k + 30))) for k in range(6)]
                if lit.random() < 0.16:
                    d.polygon(hexagon, fill=150)
                d.line(hexagon + [hexagon[0]], fill=255, width=6)

    def motif_waves(self, d):
        for row in range(0, 15):
            y0 = row * 78 + 20
            line = [(x, y0 + 16 * math.sin(x / 58.0 + row * 1.3)) for x in range(-10, S + 20, 8)]
            d.line(line, fill=255, width=7 if row % 2 else 4, joint="curve")

    def motif_lattice(self, d):
        step = 92
        for k in range(-12, 24):
            a = k * step
            d.line([(a, 0), (a + S, S)], fill=255, width=22)
            d.line([(a, S), (a + S, 0)], fill=150, width=22)
        for k in range(-12, 24):
            a = k * step
            d.line([(a, 0), (a + S, S)], fill=0, width=6)

    def motif_sparks(self, d):
        rnd = self.rng
        for _ in range(70):
            x, y = rnd.uniform(0, S), rnd.uniform(0, S)
            s = rnd.uniform(6, 20)
            d.polygon([(x, y - s * 1.8), (x + s * 0.6, y), (x, y + s * 1.8), (x - s * 0.6, y)], fill=255)
        for k in range(5):
            y = 880 + k * 40
            d.line([(0, y), (S, y - 120)], fill=90, width=5)

    def motif_stars(self, d):
        rnd = self.rng
        for r in (300, 380, 470, 580):
            d.ellipse((CX - r, CY - 20 - r, CX + r, CY - 20 + r), outline=200, width=4)
        for _ in range(55):
            x, y = rnd.uniform(0, S), rnd.uniform(0, S)
            s = rnd.uniform(6, 18)
            d.polygon([(x, y - s * 2), (x + s * 0.35, y - s * 0.35), (x + s * 2, y), (x + s * 0.35, y + s * 0.35),
                       (x, y + s * 2), (x - s * 0.35, y + s * 0.35), (x - s * 2, y), (x - s * 0.35, y - s * 0.35)],
                      fill=255)

    # ------------------------------------------------------------ shapes
    def face_points(self):
        W, H, jaw, chin = self.W, self.H, self.jaw, self.chin
        right = [(0, -212), (W * 0.72, -192), (W * 0.98, -100), (W * 1.0, 10), (W * jaw, 112),
                 (W * (chin + 0.16), H - 48), (W * chin, H - 12), (0, H)]
        return pts(mirror(right))

    def face_mask(self):
        return self.c.poly_mask(self.face_points())

    def hair_fill(self, mask, sheen=True):
        """Hair with a soft shadow rim and a highlight band."""
        c = self.c
        c.paint(mask, self.hair)
        c.paint(rim(mask, -26, -30, 16), self.hair_shadow, 0.75)
        if sheen:
            band = c.mask()
            ImageDraw.Draw(band).ellipse((CX - self.W - 60, CY - 270, CX + self.W - 40, CY - 120), fill=255)
            band = minus(band, offset(band, 30, 28))
            c.paint(intersect(blur(band, 12), mask), self.hair_light, 0.55)

    def strands(self, mask, count=9):
        """A few thin darker lines so hair reads as hair, not a blob."""
        lines = self.c.mask()
        d = ImageDraw.Draw(lines)
        rnd = self.rng
        box = mask.getbbox()
        if not box:
            return
        x0, y0, x1, y1 = box
        for _ in range(count):
            x = rnd.uniform(x0 + 20, x1 - 20)
            bend = rnd.uniform(-40, 40)
            path = catmull([(x, y0 + 10), (x + bend, (y0 + y1) / 2), (x + bend * 0.4, y1)], closed=False)
            d.line(path, fill=255, width=4)
        self.c.paint(intersect(blur(lines, 1.5), mask), self.hair_shadow, 0.35)

    def crown_strands(self, mask):
        """Strands fanning out from the crown, the way hair actually lies on a head."""
        lines = self.c.mask()
        d = ImageDraw.Draw(lines)
        W = self.W
        for k in range(-5, 6):
            a = k / 5.0
            path = catmull(pts([(a * 20, -238), (a * W * 0.55, -190), (a * W * 0.95, -110)]), closed=False)
            d.line(path, fill=255, width=4)
        self.c.paint(intersect(blur(lines, 2), mask), self.hair_shadow, 0.28)

    # ------------------------------------------------------------ back layers
    def back_hair(self):
        W = self.W
        st = self.style
        c = self.c
        m = None
        if st in ("long", "wavy"):
            wav = 18 if st == "wavy" else 0
            right = [(0, -250), (W * 0.8, -228), (W + 44, -120), (W + 56, 40)]
            for k, y in enumerate(range(120, 460, 60)):
                right.append((W + 60 + 12 * k / 5 + (wav if k % 2 else -wav), y))
            right += [(W * 0.5, 470), (0, 470)]
            m = c.poly_mask(pts(mirror(right)))
        elif st == "bob":
            right = [(0, -250), (W * 0.82, -226), (W + 42, -110), (W + 50, 60), (W + 46, 150),
                     (W * 0.6, 160), (0, 160)]
            m = c.poly_mask(pts(mirror(right)))
        elif st == "curly":
            m = c.mask()
            d = ImageDraw.Draw(m)
            big = 1.0 if self.woman else 0.55
            rx, ry = W + 40 + 40 * big, 220 + 40 * big
            cy = -40 + 80 * big
            for k in range(28):
                a = 2 * math.pi * k / 28
                x, y = P(rx * math.cos(a) * 0.92, cy + ry * math.sin(a) * 0.92)
                r = 62 + 10 * math.sin(k * 2.3)
                d.ellipse((x - r, y - r, x + r, y + r), fill=255)
            d.ellipse(self.box(0, cy, rx * 0.95, ry * 0.95), fill=255)
        elif st == "bun":
            m = c.ellipse_mask(*P(0, -262), 86, 80)
        elif st == "topknot":
            m = c.ellipse_mask(*P(0, -286), 60, 56)
        elif st == "ponytail":
            m = c.poly_mask(pts([(W * 0.1, -230), (W * 0.95, -200), (W + 96, -60), (W + 120, 120),
                                 (W + 104, 300), (W + 70, 380), (W + 40, 260), (W + 30, 60), (W * 0.7, -90)]))
        if m is not None:
            self.hair_fill(m, sheen=False)
            c.paint(m, darker(self.hair, 0.18), 0.35)
            if st not in ("bun", "topknot"):
                self.strands(m, 12)
            if st == "topknot":
                self.c.paint(self.c.line_mask(pts([(-48, -244), (48, -244)]), 18, smooth=False),
                             self.hat if self.headwear == "headband" else darker(self.trim, 0.1))

    def box(self, x, y, rx, ry):
        cx, cy = P(x, y)
        return (cx - rx, cy - ry, cx + rx, cy + ry)

    def back_hood(self):
        if self.headwear != "hood":
            return
        W = self.W
        right = [(0, -300), (W * 0.9, -272), (W + 82, -140), (W + 96, 60), (W + 120, 220), (W + 170, 330),
                 (W * 0.5, 330), (0, 330)]
        m = self.c.poly_mask(pts(mirror(right)))
        self.c.paint(m, darker(self.hat, 0.25))

    # ------------------------------------------------------------ body
    def body(self):
        c = self.c
        W = self.W
        nw = W * (0.42 if self.woman else 0.5)
        neck = c.poly_mask(pts([(-nw, 60), (nw, 60), (nw * 1.08, 320), (-nw * 1.08, 320)]), smooth=False)
        c.paint(neck, self.skin)
        # shadow the face throws on the neck
        shade = blur(offset(self.face_mask(), 0, 34), 18)
        c.paint(intersect(minus(shade, self.face_mask()), neck), self.skin_shadow, 0.85)
        c.paint(rim(neck, -30, 0, 10), self.skin_shadow, 0.5)

        sw = 0.9 if self.woman else 1.0
        right = [(0, 292), (150 * sw, 300), (300 * sw, 340), (392 * sw, 420), (430 * sw, 520), (445 * sw, 640),
                 (300, 660), (0, 660)]
        torso = c.poly_mask(pts(mirror(right)))
        self.torso = torso
        c.fill_gradient(torso, lighter(self.clothes, 0.08), darker(self.clothes, 0.35), CY + 290, S)
        c.paint(rim(torso, -40, -30, 22), darker(self.clothes, 0.45), 0.6)
        hi = c.line_mask(pts([(-380 * sw, 470), (-300 * sw, 372), (-170 * sw, 322)]), 26)
        c.paint(blur(hi, 14), lighter(self.clothes, 0.35), 0.35)
        getattr(self, "collar_" + self.look["collar"])(nw)
        self.emblem()

    def neckline(self, nw, depth, width_k=1.35):
        """Skin opening of a round or V neck, with a trim band along its edge."""
        c = self.c
        x = nw * width_k
        if depth == "v":
            shape = pts([(-x, 280), (x, 280), (0, 430)])
            edge = pts([(-x - 6, 284), (0, 436), (x + 6, 284)])
            smooth = False
        else:
            shape = pts([(-x, 282), (-x * 0.8, 352), (0, 380), (x * 0.8, 352), (x, 282)])
            edge = pts([(-x - 4, 286), (-x * 0.84, 356), (0, 386), (x * 0.84, 356), (x + 4, 286)])
            smooth = True
        m = c.poly_mask(shape, smooth=smooth)
        c.paint(m, self.skin)
        c.paint(intersect(blur(offset(m, 0, -26), 10), m), self.skin_shadow, 0.55)
        c.paint(c.line_mask(edge, 22, smooth=smooth), self.trim)

    def collar_round(self, nw):
        self.neckline(nw, "round")

    def collar_v(self, nw):
        self.neckline(nw, "v", 1.25)

    def collar_high(self, nw):
        """A stand collar of the garment, open in a small notch at the front."""
        c = self.c
        x = nw * 1.2
        band = c.poly_mask(pts([(-x, 236), (-x * 0.3, 230), (0, 262), (x * 0.3, 230), (x, 236), (x * 1.3, 320),
                                (0, 340), (-x * 1.3, 320)]))
        col = darker(self.clothes, 0.12)
        c.paint(band, col)
        c.paint(rim(band, -22, 0, 10), darker(col, 0.35), 0.6)
        c.paint(c.line_mask(pts([(-x, 238), (-x * 0.3, 232), (0, 262)]), 10), self.trim)
        c.paint(c.line_mask(pts([(0, 262), (x * 0.3, 232), (x, 238)]), 10), self.trim)
        c.paint(c.ellipse_mask(*P(0, 300), 16, 16), self.accent)
        c.paint(c.ellipse_mask(*P(-5, 295), 5, 5), lighter(self.accent, 0.6))

    def collar_coat(self, nw):
        c = self.c
        shirt = c.poly_mask(pts([(-nw * 1.2, 280), (nw * 1.2, 280), (0, 520)]), smooth=False)
        c.paint(shirt, self.trim)
        c.paint(intersect(blur(offset(shirt, 0, -20), 8), shirt), darker(self.trim, 0.3), 0.5)
        lapel_col = darker(self.clothes, 0.22)
        for s in (-1, 1):
            lapel = c.poly_mask(pts([(s * nw * 1.2, 276), (s * nw * 2.3, 300), (s * 180, 430), (s * 60, 480),
                                     (s * 8, 524)]), smooth=False)
            c.paint(lapel, lapel_col)
            c.paint(c.line_mask(pts([(s * nw * 1.2, 276), (s * 8, 524)]), 6, smooth=False),
                    lighter(self.clothes, 0.25), 0.7)
        for y in (560, 620):
            c.paint(c.ellipse_mask(*P(0, y), 13, 13), self.accent)

    def collar_scarf(self, nw):
        c = self.c
        wrap = c.poly_mask(pts([(-nw * 2.2, 250), (-nw * 1.2, 200), (nw * 1.2, 200), (nw * 2.2, 250),
                                (nw * 2.0, 340), (0, 370), (-nw * 2.0, 340)]))
        tail = c.poly_mask(pts([(nw * 0.6, 300), (nw * 1.9, 320), (nw * 1.7, 600), (nw * 0.7, 610)]))
        col = self.trim
        c.paint(tail, darker(col, 0.08))
        for k in range(3):
            c.paint(c.line_mask(pts([(nw * 0.72, 480 + k * 34), (nw * 1.76, 486 + k * 34)]), 10, smooth=False),
                    darker(col, 0.3), 0.6)
        c.paint(wrap, col)
        c.paint(rim(wrap, -20, -20, 12), darker(col, 0.35), 0.6)
        fold = c.line_mask(pts([(-nw * 1.9, 290), (0, 318), (nw * 1.9, 290)]), 8)
        c.paint(blur(fold, 3), darker(col, 0.3), 0.6)

    def collar_apron(self, nw):
        c = self.c
        self.neckline(nw, "round", 1.3)
        leather = self.trim if luma(self.trim) < luma(self.clothes) else darker(self.clothes, 0.45)
        if luma(leather) > 150:
            leather = darker(leather, 0.15)
        bib = c.poly_mask(pts([(-150, 450), (150, 450), (170, 660), (-170, 660)]), smooth=False)
        c.paint(bib, leather)
        c.paint(rim(bib, -16, -16, 8), darker(leather, 0.35), 0.6)
        for s in (-1, 1):
            strap = c.line_mask(pts([(s * 140, 460), (s * 200, 360), (s * 250, 310)]), 30, caps=False)
            c.paint(strap, leather)
            c.paint(c.ellipse_mask(*P(s * 138, 470), 12, 12), self.accent)
        c.paint(c.line_mask(pts([(-110, 560), (110, 560)]), 6, smooth=False), darker(leather, 0.3), 0.7)

    def collar_shawl(self, nw):
        c = self.c
        self.neckline(nw, "round", 1.2)
        col = self.trim
        for s in (-1, 1):
            drape = c.poly_mask(pts([(s * nw * 1.0, 260), (s * 300, 330), (s * 420, 470), (s * 430, 560),
                                     (s * 250, 520), (s * 40, 470)]))
            c.paint(drape, col)
            c.paint(rim(drape, -s * 14, -18, 10), darker(col, 0.3), 0.55)
            for k in range(4):
                c.paint(c.line_mask(pts([(s * (90 + k * 80), 470 - k * 8), (s * (70 + k * 80), 500 - k * 6)]),
                                    5, smooth=False), darker(col, 0.35), 0.6)
        c.paint(c.ellipse_mask(*P(0, 470), 26, 26), self.accent)
        c.paint(c.ellipse_mask(*P(0, 470), 14, 14), darker(self.accent, 0.3))

    def emblem(self):
        """The guild badge on the chest."""
        c = self.c
        x, y = -236 * (0.9 if self.woman else 1.0), 410
        ring = self.accent
        c.paint(blur(c.ellipse_mask(*P(x + 4, y + 6), 40, 40), 6), (0, 0, 0), 0.35)
        c.paint(c.ellipse_mask(*P(x, y), 38, 38), ring)
        c.paint(c.ellipse_mask(*P(x, y), 30, 30), darker(self.pal["bottom"], 0.1))
        m = c.mask()
        d = ImageDraw.Draw(m)
        ox, oy = P(x, y)
        motif = self.f["motif"]
        if motif == "hexes":
            d.polygon([(ox + 17 * math.cos(math.radians(60 * k + 30)), oy + 17 * math.sin(math.radians(60 * k + 30)))
                       for k in range(6)], fill=255)
        elif motif == "waves":
            for k in (-7, 7):
                d.line([(ox - 18 + i, oy + k + 5 * math.sin(i / 4.0)) for i in range(0, 37, 2)], fill=255, width=5)
        elif motif == "lattice":
            d.polygon([(ox, oy - 20), (ox + 14, oy), (ox, oy + 20), (ox - 14, oy)], fill=255)
        elif motif == "sparks":
            d.polygon([(ox - 18, oy - 8), (ox + 18, oy - 8), (ox + 8, oy + 2), (ox + 8, oy + 14), (ox - 8, oy + 14),
                       (ox - 8, oy + 2)], fill=255)
        else:
            d.pieslice((ox - 15, oy - 18, ox + 15, oy + 12), 180, 360, fill=255)
            d.rectangle((ox - 15, oy - 4, ox + 15, oy + 8), fill=255)
            d.ellipse((ox - 5, oy + 8, ox + 5, oy + 18), fill=255)
        c.paint(m, ring)

    # ------------------------------------------------------------ head
    def ears(self):
        c = self.c
        for s in (-1, 1):
            x = s * (self.W - 6)
            e = c.ellipse_mask(*P(x, 14), 30, 50)
            c.paint(e, self.skin)
            c.paint(c.ellipse_mask(*P(x + s * 6, 16), 14, 30), self.skin_shadow, 0.7)

    def head(self):
        c = self.c
        face = self.face_mask()
        self.face = face
        c.paint(face, self.skin)
        c.paint(rim(face, -34, -10, 26), self.skin_shadow, 0.6)
        hi = c.ellipse_mask(*P(-40, -60), 70, 90)
        c.paint(intersect(blur(hi, 40), face), lighter(self.skin, 0.25), 0.35)

    # Eye shapes: (width, height, outer-corner lift, heavy upper lid). The face is what tells two people with
    # the same hair apart, so every part of it comes from the lore.
    EYES = {"almond": (1.0, 1.0, 0, False), "round": (0.9, 1.35, 0, False), "narrow": (1.08, 0.62, 0, False),
            "hooded": (1.0, 0.86, 0, True), "upturned": (1.0, 0.95, 9, False)}

    def eyes_and_brows(self):
        c = self.c
        W = self.W
        ey = 16
        young = self.age == "young"
        kw, kh, lift, hooded = self.EYES[self.look["eye_shape"]]
        ew = (40 if young else 36) * kw
        eh = ((21 if young else 17) if self.woman else (18 if young else 14)) * kh
        if self.age == "old":
            eh -= 3
        if self.expression == "surprised":
            eh *= 1.2
        for s in (-1, 1):
            ex = s * W * 0.41
            # the outer corner is on the far side from the nose
            o = s
            outline = pts([(ex - o * ew, ey - (0 if o < 0 else lift)), (ex - o * ew * 0.4, ey - eh * 1.05),
                           (ex + o * ew * 0.4, ey - eh * 1.08), (ex + o * ew, ey - 2 - lift),
                           (ex + o * ew * 0.4, ey + eh * 0.78), (ex - o * ew * 0.4, ey + eh * 0.8)])
            white = c.poly_mask(outline)
            c.paint(blur(offset(white, 0, 6), 6), self.skin_shadow, 0.35)
            c.paint(white, (250, 246, 240))
            ir = min(eh * 1.05 + 3, ew * 0.62)
            iris = intersect(c.ellipse_mask(*P(ex, ey + 1), ir, ir), white)
            c.paint(iris, self.eyes)
            c.paint(intersect(c.ellipse_mask(*P(ex, ey + 1), ir * 0.7, ir * 0.7), white), lighter(self.eyes, 0.25), 0.4)
            c.paint(intersect(c.ellipse_mask(*P(ex, ey + 1), ir * 0.48, ir * 0.48), white), (20, 16, 18))
            c.paint(c.ellipse_mask(*P(ex - ir * 0.35, ey - ir * 0.35), ir * 0.26, ir * 0.26), (255, 255, 255))
            lid_col = (40, 26, 24)
            lid = [(ex - o * (ew + 2), ey + 1), (ex - o * ew * 0.4, ey - eh * 1.1), (ex + o * ew * 0.4, ey - eh * 1.12),
                   (ex + o * (ew + 3), ey - 3 - lift)]
            if hooded:
                fold = c.poly_mask(pts([(ex - o * (ew + 6), ey - 2), (ex - o * ew * 0.4, ey - eh * 1.5 - 6),
                                        (ex + o * ew * 0.5, ey - eh * 1.5 - 8), (ex + o * (ew + 8), ey - 1 - lift),
                                        (ex + o * ew * 0.4, ey - eh * 0.7), (ex - o * ew * 0.4, ey - eh * 0.7)]))
                c.paint(fold, mix(self.skin, self.skin_shadow, 0.55))
            c.paint(c.line_mask(pts(lid), 9 if self.woman else 7), lid_col)
            if self.woman:
                tip = [(ex + o * ew * 0.85, ey - 4 - lift), (ex + o * (ew + 14), ey - 16 - lift * 1.4)]
                c.paint(c.line_mask(pts(tip), 7, smooth=False), lid_col)
            c.paint(c.line_mask(pts([(ex - ew * 0.6, ey + eh * 0.95), (ex + ew * 0.6, ey + eh * 0.95)]), 3, smooth=False),
                    self.skin_shadow, 0.7)
            if self.age == "old":
                bag = [(ex - ew * 0.7, ey + eh + 8), (ex, ey + eh + 16), (ex + ew * 0.7, ey + eh + 8)]
                c.paint(intersect(c.line_mask(pts(bag), 4), self.face), self.skin_shadow, 0.75)
            self.brow(ex, ey, ew, s)

    def brow(self, ex, ey, ew, s):
        c = self.c
        kind = self.look["brows"]
        bw = 8 if self.woman else 13
        if self.age == "old" and not self.woman:
            bw = 15
        bw *= {"thick": 1.8, "thin": 0.55}.get(kind, 1.0)
        by = ey - 44 - (4 if self.woman else 0)
        if self.expression == "surprised":
            by -= 14
        inner, middle, outer = 8, -8, 4
        if kind == "straight":
            inner, middle, outer = 2, -2, 2
        elif kind == "arched":
            inner, middle, outer = 10, -20, 8
        elif kind == "angled":
            inner, middle, outer = 14, 0, -10
        if self.expression == "stern":
            inner += 10
        brow = [(ex - s * ew * 0.95, by + inner), (ex - s * ew * 0.1, by + middle), (ex + s * ew * 1.0, by + outer)]
        brow_col = darker(self.hair, 0.2)
        if luma(self.hair) > 170 and self.age != "old":
            brow_col = darker(self.hair, 0.45)
        c.paint(c.line_mask(pts(brow), bw), brow_col)

    def nose(self):
        c = self.c
        kind = self.look["nose"]
        sh = self.skin_shadow
        if kind == "button":
            c.paint(blur(c.ellipse_mask(*P(4, 96), 18, 14), 5), sh, 0.55)
            c.paint(c.line_mask(pts([(-12, 102), (0, 108), (12, 102)]), 6), darker(sh, 0.1), 0.8)
            c.paint(c.ellipse_mask(*P(-2, 90), 8, 7), lighter(self.skin, 0.45), 0.6)
            return
        length = {"long": 18, "hooked": 10}.get(kind, 0)
        spread = 28 if kind == "broad" else 16
        ridge = [(8, 40), (16, 96 + length), (4, 106 + length)]
        if kind == "hooked":
            ridge = [(6, 34), (20, 62), (18, 100 + length), (4, 108 + length)]
        c.paint(blur(c.line_mask(pts(ridge), 10), 5), sh, 0.7)
        c.paint(c.line_mask(pts([(-spread, 104 + length), (0, 112 + length), (spread, 104 + length)]), 6),
                darker(sh, 0.1), 0.8)
        if kind == "broad":
            for s in (-1, 1):
                c.paint(blur(c.ellipse_mask(*P(s * 26, 100), 10, 10), 4), sh, 0.6)
        c.paint(blur(c.ellipse_mask(*P(-6, 84 + length * 0.5), 8, 18), 5), lighter(self.skin, 0.4), 0.5)

    def mouth(self):
        c = self.c
        kind = self.look["mouth"]
        my = 150 if self.H > 200 else 142
        if self.look["nose"] in ("long", "hooked"):
            my += 8
        k = {"wide": 1.28, "small": 0.74}.get(kind, 1.0)
        thick = {"full": 1.5, "thin": 0.55}.get(kind, 1.0)
        lip = mix(self.skin, (200, 70, 80), 0.38 if self.woman else 0.18)
        dark = darker(mix(self.skin, (120, 30, 40), 0.5), 0.35)
        ex = self.expression
        if ex == "grin":
            open_m = c.poly_mask(pts([(-38 * k, my - 6), (0, my - 2), (38 * k, my - 6), (22 * k, my + 18),
                                      (0, my + 24), (-22 * k, my + 18)]))
            c.paint(open_m, (110, 36, 44))
            teeth = intersect(open_m, c.ellipse_mask(*P(0, my - 14), 40 * k, 16))
            c.paint(teeth, (250, 246, 240))
            c.paint(c.line_mask(pts([(-42 * k, my - 8), (0, my - 2), (42 * k, my - 8)]), 5), dark)
        elif ex == "surprised":
            c.paint(c.ellipse_mask(*P(0, my + 8), 13 * k + 4, 16), (110, 36, 44))
            c.paint(c.line_mask(pts([(-14 * k - 6, my - 4), (0, my - 9), (14 * k + 6, my - 4)]), 5), dark)
        else:
            c.paint(c.ellipse_mask(*P(0, my + 8), 23 * k, 9 * thick), lip, 0.82)
            if ex == "calm":
                line = [(-28 * k, my), (0, my + 2), (28 * k, my)]
            elif ex == "stern":
                line = [(-30 * k, my + 8), (0, my), (30 * k, my + 8)]
            elif ex == "smirk":
                line = [(-28 * k, my + 2), (0, my + 2), (34 * k, my - 10)]
            else:
                line = [(-34 * k, my - 6), (0, my + 3), (34 * k, my - 6)]
            c.paint(c.line_mask(pts(line), 6), dark)
        if self.age == "old" or ex in ("grin", "smile") and self.age != "young":
            # laugh lines from the nose to the mouth corners; deep ones only with age
            depth = 0.8 if self.age == "old" else 0.3
            for s in (-1, 1):
                fold = [(s * 34, 108), (s * (48 + 8 * k), 134), (s * (44 + 10 * k), my + 10)]
                c.paint(intersect(blur(c.line_mask(pts(fold), 4), 1.5), self.face), self.skin_shadow, depth)
        blush = 0.42 if "blush" in self.marks else 0.16
        for s in (-1, 1):
            c.paint(blur(c.ellipse_mask(*P(s * self.W * 0.56, 76), 38, 24), 16), (235, 110, 120), blush)

    # ------------------------------------------------------------ hair in front
    def front_hair(self):
        W = self.W
        st = self.style
        c = self.c
        if st == "bald":
            for s in (-1, 1):
                tuft = c.poly_mask(pts([(s * (W - 8), -70), (s * (W + 16), -60), (s * (W + 20), 10),
                                        (s * (W + 4), 30), (s * (W - 6), -10)]))
                self.hair_fill(tuft, sheen=False)
            # a shine on the crown instead of hair
            c.paint(intersect(blur(c.ellipse_mask(*P(-40, -170), 60, 24), 14), self.face), lighter(self.skin, 0.5), 0.5)
            return
        outer = {"crop": (W + 10, -226), "spiky": (W + 16, -236)}.get(st, (W + 22, -244))
        ow, top = outer
        right_outer = [(W - 2, 36), (W + 16, 34), (ow + 4, -70), (ow * 0.78, -200), (0, top)]
        if st == "crop":
            hairline = [(-(W - 4), -50), (-W * 0.78, -138), (0, -152), (W * 0.78, -138), (W - 4, -50)]
        elif st == "swept":
            hairline = [(-(W - 4), -40), (-W * 0.9, -60), (-W * 0.45, -84), (W * 0.1, -118), (W * 0.6, -142),
                        (W - 4, -80)]
        elif st == "bob":
            right_outer = [(W - 6, 150), (W + 40, 150), (ow + 24, -70), (ow * 0.8, -206), (0, top)]
            hairline = [(-(W - 14), 150), (-(W - 10), -40), (-W * 0.8, -82), (0, -88), (W * 0.8, -82),
                        (W - 10, -40)]
        elif st in ("long", "wavy"):
            hairline = [(-(W - 4), -20), (-W * 0.6, -110), (-W * 0.12, -132), (W * 0.2, -120), (W * 0.8, -100),
                        (W - 4, -20)]
            right_outer[0] = (W - 4, 60)
        elif st == "messy":
            hairline = [(-(W - 4), -40), (-W * 0.7, -96), (-W * 0.35, -74), (0, -110), (W * 0.35, -80),
                        (W * 0.7, -104), (W - 4, -40)]
        elif st in ("curly",):
            hairline = [(-(W - 4), -40), (-W * 0.6, -120), (0, -134), (W * 0.6, -120), (W - 4, -40)]
        elif st in ("bun", "topknot", "ponytail", "braid", "twin_braids"):
            hairline = [(-(W - 4), -30), (-W * 0.7, -124), (-W * 0.05, -146), (W * 0.7, -124), (W - 4, -30)]
        else:  # short, spiky
            hairline = [(-(W - 4), -36), (-W * 0.75, -118), (-W * 0.2, -126), (W * 0.35, -116), (W * 0.8, -106),
                        (W - 4, -36)]
        # outer edge from the right sideburn over the crown to the left one, then back along the hairline
        outline = mirror(right_outer) + hairline
        m = c.poly_mask(pts(outline))
        if st == "spiky":
            d = ImageDraw.Draw(m)
            for k in range(7):
                a = math.radians(200 + k * 23.5)
                bx, by = P(ow * 0.92 * math.cos(a), -70 + 170 * math.sin(a))
                tx, ty = P(ow * 1.32 * math.cos(a + 0.12), -70 + 255 * math.sin(a + 0.12))
                d.polygon([(bx - 34, by), (tx, ty), (bx + 34, by + 10)], fill=255)
        if st == "curly":
            d = ImageDraw.Draw(m)
            for k in range(15):
                a = math.radians(185 + k * 170 / 14)
                x, y = P(ow * math.cos(a), -60 + 180 * math.sin(a))
                d.ellipse((x - 40, y - 40, x + 40, y + 40), fill=255)
            for k in range(5):
                x, y = P(-W * 0.7 + k * W * 0.35, -128)
                d.ellipse((x - 30, y - 26, x + 30, y + 26), fill=255)
        if st == "messy":
            d = ImageDraw.Draw(m)
            for (x0, y0, x1, y1) in ((-40, -236, -70, -290), (20, -240, 40, -296), (70, -226, 120, -270)):
                d.polygon([P(x0 - 30, y0 + 20), P(x1, y1), P(x0 + 30, y0 + 10)], fill=255)
        self.hair_fill(m)
        self.crown_strands(m)
        self.front_mask = m
        if st in ("long", "wavy"):
            self.shoulder_locks()
        if st == "bob":
            c.paint(c.line_mask(pts([(-W * 0.7, -86), (W * 0.7, -86)]), 4, smooth=False), self.hair_shadow, 0.3)

    def shoulder_locks(self):
        """Long hair falling in front of the shoulders."""
        W = self.W
        wav = 16 if self.style == "wavy" else 0
        for s in (-1, 1):
            right = [(s * (W - 10), -40), (s * (W + 30), 20), (s * (W + 44 + wav), 140), (s * (W + 30 - wav), 260),
                     (s * (W + 56), 380), (s * (W + 20), 420), (s * (W - 20), 300), (s * (W - 30 + wav), 170),
                     (s * (W - 26), 60)]
            m = self.c.poly_mask(pts(right))
            self.hair_fill(m, sheen=False)
            self.strands(m, 6)

    def braids(self):
        if self.style not in ("braid", "twin_braids"):
            return
        c = self.c
        W = self.W
        sides = (-1, 1) if self.style == "twin_braids" else (1,)
        for s in sides:
            x0 = s * (W + 4)
            for k in range(8):
                x = x0 + s * (5 * k)
                y = 60 + k * 44
                r = 34 - k * 1.4
                seg = c.ellipse_mask(*P(x, y), r, r * 0.95)
                c.paint(seg, self.hair)
                c.paint(rim(seg, -10, -12, 6), self.hair_shadow, 0.7)
                c.paint(c.line_mask(pts([(x - r * 0.7, y - 2), (x + r * 0.2, y + r * 0.6)]), 4, smooth=False),
                        self.hair_shadow, 0.5)
            tie_y = 60 + 8 * 44 - 18
            tie_x = x0 + s * 40
            c.paint(c.ellipse_mask(*P(tie_x, tie_y), 22, 12), self.trim)
            tuft = c.poly_mask(pts([(tie_x - 18, tie_y + 6), (tie_x + 18, tie_y + 6), (tie_x + 10, tie_y + 50),
                                    (tie_x - 10, tie_y + 50)]))
            c.paint(tuft, self.hair)

    # ------------------------------------------------------------ beards and marks
    def beard(self):
        kind = self.look.get("beard", "none")
        if kind == "none":
            return
        c = self.c
        W, H = self.W, self.H
        col = self.hair if kind != "stubble" else darker(self.hair, 0.1)
        my = 150 if H > 200 else 142
        mouth_hole = c.ellipse_mask(*P(0, my + 6), 34, 16)
        if kind == "stubble":
            zone = intersect(self.face, c.poly_mask(pts([(-W - 10, 60), (-W * 0.5, 100), (0, 110), (W * 0.5, 100),
                                                          (W + 10, 60), (W + 10, H + 20), (-W - 10, H + 20)])))
            c.paint(blur(zone, 8), col, 0.22)
            dots = c.mask()
            d = ImageDraw.Draw(dots)
            box = zone.getbbox()
            for _ in range(500):
                x = self.rng.uniform(box[0], box[2])
                y = self.rng.uniform(box[1], box[3])
                d.ellipse((x - 2, y - 2, x + 2, y + 2), fill=255)
            c.paint(intersect(dots, zone), darker(col, 0.2), 0.45)
            return
        if kind in ("moustache", "curled"):
            self.moustache(kind == "curled")
            return
        drop = {"short": 30, "full": 90, "long": 300}[kind]
        right = [(0, my + 30), (W * 0.4, my - 6), (W * 0.8, 70), (W + 2, -10), (W + 8, 60), (W * 0.92, 150),
                 (W * 0.6, H + drop * 0.5), (W * 0.25, H + drop * 0.9), (0, H + drop)]
        if kind == "long":
            right = [(0, my + 30), (W * 0.4, my - 6), (W * 0.8, 70), (W + 2, -10), (W + 12, 80), (W * 0.95, 200),
                     (W * 0.6, H + 150), (W * 0.25, H + 270), (0, H + drop)]
        m = c.poly_mask(pts(mirror(right)))
        m = minus(m, mouth_hole)
        self.hair_fill(m, sheen=False)
        self.strands(m, 14)
        self.moustache(False)

    def moustache(self, curled):
        c = self.c
        my = 150 if self.H > 200 else 142
        for s in (-1, 1):
            lobe = c.poly_mask(pts([(s * 4, my - 24), (s * 40, my - 24), (s * 62, my - 4), (s * 50, my + 6),
                                    (s * 20, my - 4), (s * 2, my - 8)]))
            self.hair_fill(lobe, sheen=False)
            if curled:
                curl = [(s * 56, my - 2), (s * 78, my - 10), (s * 84, my - 30), (s * 70, my - 38)]
                c.paint(c.line_mask(pts(curl), 12), self.hair)

    def markings(self):
        c = self.c
        W, H = self.W, self.H
        m = self.marks
        rnd = self.rng
        if "freckles" in m:
            dots = c.mask()
            d = ImageDraw.Draw(dots)
            for s in (-1, 1):
                for _ in range(11):
                    x, y = P(s * rnd.uniform(22, W * 0.7), rnd.uniform(48, 96))
                    r = rnd.uniform(3.5, 6.5)
                    d.ellipse((x - r, y - r, x + r, y + r), fill=255)
            c.paint(intersect(dots, self.face), darker(self.skin, 0.32), 0.75)
        if "soot" in m:
            # a broad smudge wiped across one cheek with two fingers and a smear on the brow, grainy at the
            # edges: soot is charcoal black with streaks, where a bruise would be a soft purple blot
            soot = (30, 27, 28)
            smudge = c.mask()
            d = ImageDraw.Draw(smudge)
            d.ellipse(self.box(W * 0.56, 104, W * 0.3, 30), fill=255)
            d.ellipse(self.box(-W * 0.36, -86, W * 0.26, 16), fill=255)
            c.paint(intersect(blur(smudge, 14), self.face), soot, 0.42)
            wipes = c.mask()
            d = ImageDraw.Draw(wipes)
            for k in range(2):
                y = 92 + k * 24
                d.line(catmull(pts([(W * 0.3, y + 12), (W * 0.56, y - 2), (W * 0.82, y - 16)]), closed=False),
                       fill=255, width=14)
            for _ in range(26):
                x, y = P(rnd.uniform(W * 0.28, W * 0.86), rnd.uniform(70, 136))
                r = rnd.uniform(1.5, 3.2)
                d.ellipse((x - r, y - r, x + r, y + r), fill=255)
            c.paint(intersect(blur(wipes, 3.5), self.face), soot, 0.55)
        if "brow_scar" in m:
            c.paint(c.line_mask(pts([(W * 0.32, -64), (W * 0.5, -12)]), 7, smooth=False), lighter(self.skin, 0.45))
            c.paint(c.line_mask(pts([(W * 0.34, -60), (W * 0.52, -8)]), 3, smooth=False), self.skin_shadow, 0.6)
        if "cheek_scar" in m:
            c.paint(c.line_mask(pts([(-W * 0.74, 50), (-W * 0.44, 104)]), 8, smooth=False), lighter(self.skin, 0.4))
            c.paint(c.line_mask(pts([(-W * 0.72, 54), (-W * 0.42, 108)]), 3, smooth=False), self.skin_shadow, 0.5)
        if "forehead_dot" in m:
            c.paint(c.ellipse_mask(*P(0, -78), 12, 12), self.accent)
            c.paint(c.ellipse_mask(*P(0, -78), 6, 6), darker(self.accent, 0.4))
        if "cheek_dots" in m:
            for s in (-1, 1):
                for k in range(3):
                    c.paint(c.ellipse_mask(*P(s * (W * 0.48 + k * 18), 70 + k * 6), 6, 6), self.trim)
        if "diver_dots" in m:
            for s in (-1, 1):
                for k in range(4):
                    c.paint(c.ellipse_mask(*P(s * (W * 0.24 + k * 20), 56 + abs(k - 1.5) * 5), 5, 5), self.trim)
        if "dye_streak" in m:
            for (x, y, w) in ((-W * 0.62, 86, 30), (W * 0.5, 96, 22)):
                c.paint(intersect(c.line_mask(pts([(x - w, y - 6), (x + w, y + 6)]), 12), self.face), (48, 96, 200), 0.8)
        if "star_mark" in m:
            x, y = P(-W * 0.48, 66)
            r = 17
            star = [(x, y - r), (x + r * 0.25, y - r * 0.25), (x + r, y), (x + r * 0.25, y + r * 0.25), (x, y + r),
                    (x - r * 0.25, y + r * 0.25), (x - r, y), (x - r * 0.25, y - r * 0.25)]
            sm = c.mask()
            ImageDraw.Draw(sm).polygon(star, fill=255)
            c.paint(blur(sm, 4), (255, 255, 255), 0.6)
            c.paint(sm, lighter(self.accent, 0.4))
        if "beauty_mark" in m:
            c.paint(c.ellipse_mask(*P(W * 0.36, 130), 5, 5), darker(self.skin, 0.6))
        if "brow_line" in m:
            c.paint(c.line_mask(pts([(0, -92), (0, -40)]), 7, smooth=False), (140, 30, 40), 0.85)
            c.paint(c.ellipse_mask(*P(0, -100), 6, 6), (140, 30, 40), 0.85)
        if "wrinkles" in m:
            lines = c.mask()
            d = ImageDraw.Draw(lines)
            for k in range(2):
                y = -70 - k * 20
                d.line(catmull(pts([(-W * 0.45, y + 4), (0, y - 4), (W * 0.45, y + 4)]), closed=False), fill=255, width=4)
            for s in (-1, 1):
                ex = s * W * 0.41
                for k in (-1, 0, 1):
                    d.line([P(ex + s * 46, 14 + k * 12), P(ex + s * 62, 10 + k * 20)], fill=255, width=3)
                d.line(catmull(pts([(s * 34, 108), (s * 52, 136), (s * 50, 162)]), closed=False), fill=255, width=4)
            c.paint(intersect(blur(lines, 1.2), self.face), self.skin_shadow, 0.8)
        if "round_glasses" in m or "glasses" in m:
            frame = c.mask()
            d = ImageDraw.Draw(frame)
            roundish = "round_glasses" in m
            for s in (-1, 1):
                ex, ey = P(s * W * 0.41, 18)
                if roundish:
                    d.ellipse((ex - 50, ey - 46, ex + 50, ey + 46), outline=255, width=9)
                else:
                    d.rounded_rectangle((ex - 54, ey - 36, ex + 54, ey + 36), radius=14, outline=255, width=9)
                d.line([(ex + s * 50, ey - 8), (ex + s * (W * 0.62), ey - 16)], fill=255, width=8)
            d.arc((CX - 30, CY - 10, CX + 30, CY + 30), 200, 340, fill=255, width=9)
            glass = c.mask()
            gd = ImageDraw.Draw(glass)
            for s in (-1, 1):
                ex, ey = P(s * W * 0.41, 18)
                gd.ellipse((ex - 30, ey - 34, ex - 6, ey - 10), fill=255)
            c.paint(glass, (255, 255, 255), 0.35)
            c.paint(frame, (60, 44, 36) if roundish else (50, 56, 70))

    def earrings(self):
        c = self.c
        W = self.W
        gold = (238, 196, 84)
        for s in (-1, 1):
            x, y = P(s * (W - 2), 62)
            if "hoops" in self.marks:
                ring = c.mask()
                ImageDraw.Draw(ring).ellipse((x - 16, y - 4, x + 16, y + 32), outline=255, width=7)
                c.paint(ring, gold)
            elif "earring" in self.marks:
                c.paint(c.ellipse_mask(x, y + 4, 8, 8), gold)
                c.paint(c.ellipse_mask(x, y + 22, 9, 12), self.accent)

    # ------------------------------------------------------------ headwear
    def headwear_layer(self):
        kind = self.headwear
        if kind == "none":
            return
        getattr(self, "hw_" + kind)()

    def band(self, y, width, colour, lift=52):
        """A band hugging the forehead, slightly curved."""
        W = self.W
        pts_ = pts([(-W - 16, y + 10), (-W * 0.6, y - lift * 0.6), (0, y - lift * 0.8), (W * 0.6, y - lift * 0.6),
                    (W + 16, y + 10)])
        m = self.c.line_mask(pts_, width, caps=False)
        m = intersect(m, self.head_cover_mask())
        self.c.paint(m, colour)
        self.c.paint(rim(m, 0, -int(width * 0.5), 5), darker(colour, 0.3), 0.6)
        return m

    def head_cover_mask(self):
        W = self.W
        return self.c.ellipse_mask(*P(0, -60), W + 34, 210)

    def hw_circlet(self):
        self.band(-118, 16, self.hat)
        c = self.c
        c.paint(c.ellipse_mask(*P(0, -160), 20, 24), self.accent)
        c.paint(c.ellipse_mask(*P(-6, -168), 7, 8), lighter(self.accent, 0.6))

    def hw_star_circlet(self):
        self.band(-118, 14, self.hat)
        c = self.c
        x, y = P(0, -166)
        r = 36
        star = [(x, y - r), (x + r * 0.28, y - r * 0.28), (x + r, y), (x + r * 0.28, y + r * 0.28), (x, y + r),
                (x - r * 0.28, y + r * 0.28), (x - r, y), (x - r * 0.28, y - r * 0.28)]
        m = c.mask()
        ImageDraw.Draw(m).polygon(star, fill=255)
        c.paint(blur(m, 10), (255, 255, 255), 0.7)
        c.paint(m, self.hat)
        c.paint(c.ellipse_mask(x, y, 8, 8), (255, 255, 255))

    def hw_headband(self):
        self.band(-110, 40, self.hat)
        c = self.c
        W = self.W
        c.paint(c.line_mask(pts([(-W * 0.6, -128), (0, -140), (W * 0.6, -128)]), 5), lighter(self.hat, 0.35), 0.6)

    def hw_goggles(self):
        c = self.c
        self.band(-150, 26, (58, 48, 44), lift=40)
        for s in (-1, 1):
            x, y = P(s * 54, -176)
            c.paint(c.ellipse_mask(x, y + 6, 50, 46), (0, 0, 0), 0.3)
            c.paint(c.ellipse_mask(x, y, 48, 44), (150, 120, 70))
            c.paint(c.ellipse_mask(x, y, 38, 34), self.hat)
            c.paint(blur(c.ellipse_mask(x - 12, y - 12, 14, 10), 4), (255, 255, 255), 0.8)
        c.paint(c.line_mask([P(-8, -176), P(8, -176)], 12, smooth=False), (150, 120, 70))

    def hw_cap(self):
        c = self.c
        W = self.W
        crown = c.poly_mask(pts([(-W - 22, -100), (-W - 8, -200), (-W * 0.6, -268), (0, -282), (W * 0.6, -268),
                                 (W + 8, -200), (W + 22, -100), (0, -114)]))
        c.paint(crown, self.hat)
        c.paint(rim(crown, -28, -20, 14), darker(self.hat, 0.35), 0.7)
        c.paint(c.line_mask(pts([(-W - 20, -118), (0, -132), (W + 20, -118)]), 20), darker(self.hat, 0.3))
        brim = c.poly_mask(pts([(-W - 10, -106), (0, -122), (W + 10, -106), (W * 0.6, -70), (0, -60),
                                (-W * 0.6, -70)]))
        c.paint(brim, (22, 22, 26))
        c.paint(c.line_mask(pts([(-W * 0.7, -90), (0, -98), (W * 0.7, -90)]), 5), (90, 90, 100), 0.6)
        c.paint(c.ellipse_mask(*P(0, -176), 26, 22), self.trim)
        c.paint(c.ellipse_mask(*P(0, -176), 14, 11), darker(self.trim, 0.3))

    def hw_wide_hat(self):
        c = self.c
        W = self.W
        brim = c.ellipse_mask(*P(0, -130), W + 170, 50)
        c.paint(blur(offset(brim, 0, 26), 14), (0, 0, 0), 0.35)
        c.paint(brim, self.hat)
        c.paint(rim(brim, 0, -14, 8), darker(self.hat, 0.4), 0.6)
        crown = c.poly_mask(pts([(-W * 0.88, -132), (-W * 0.86, -300), (-W * 0.4, -330), (W * 0.4, -330),
                                 (W * 0.86, -300), (W * 0.88, -132)]))
        c.paint(crown, lighter(self.hat, 0.06))
        c.paint(rim(crown, -30, 0, 16), darker(self.hat, 0.35), 0.6)
        bandm = intersect(crown, c.poly_mask(pts([(-W, -190), (W, -190), (W, -140), (-W, -140)]), smooth=False))
        c.paint(bandm, self.trim)
        c.paint(c.poly_mask(pts([(-W * 0.3, -194), (-W * 0.05, -194), (-W * 0.05, -138), (-W * 0.3, -138)]),
                            smooth=False), lighter(self.trim, 0.4))

    def hw_hood(self):
        c = self.c
        W = self.W
        outer = c.poly_mask(pts(mirror([(0, -292), (W * 0.9, -266), (W + 76, -140), (W + 84, 40), (W + 104, 200),
                                        (W + 150, 320), (W * 0.6, 310), (0, 300)])))
        opening = c.poly_mask(pts(mirror([(0, -214), (W * 0.8, -186), (W + 24, -60), (W + 22, 80), (W * 0.8, 190),
                                          (W * 0.4, 250), (0, 270)])))
        ring = minus(outer, opening)
        c.paint(ring, self.hat)
        c.paint(rim(ring, -30, -24, 18), darker(self.hat, 0.35), 0.7)
        edge = minus(blur(opening, 8), opening)
        c.paint(intersect(edge, ring), darker(self.hat, 0.5), 0.8)
        c.paint(c.line_mask(pts([(-W * 0.6, -170), (0, -210), (W * 0.6, -170)]), 6), lighter(self.hat, 0.25), 0.6)

    def hw_kerchief(self):
        c = self.c
        W = self.W
        cloth = c.poly_mask(pts([(-W - 24, -60), (-W - 18, -170), (-W * 0.5, -258), (0, -272), (W * 0.5, -258),
                                 (W + 18, -170), (W + 26, -60), (W * 0.6, -118), (0, -130), (-W * 0.6, -118)]))
        c.paint(cloth, self.hat)
        c.paint(rim(cloth, -26, -26, 16), darker(self.hat, 0.35), 0.7)
        dots = c.mask()
        d = ImageDraw.Draw(dots)
        for row in range(6):
            for col in range(-6, 7):
                x, y = P(col * 40 + (20 if row % 2 else 0), -250 + row * 30)
                d.ellipse((x - 5, y - 5, x + 5, y + 5), fill=255)
        c.paint(intersect(dots, cloth), lighter(self.hat, 0.5), 0.7)
        knot = c.ellipse_mask(*P(W + 10, -150), 30, 26)
        c.paint(knot, darker(self.hat, 0.1))
        for (dx, dy) in ((60, -200), (66, -100)):
            tail = c.poly_mask(pts([(W + 16, -150), (W + dx, -150 + (dy + 150) * 0.5 - 14), (W + dx + 8, dy),
                                    (W + 20, -140)]))
            c.paint(tail, self.hat)

    def hw_beanie(self):
        c = self.c
        W = self.W
        dome = c.poly_mask(pts([(-W - 24, -96), (-W - 14, -200), (-W * 0.5, -280), (0, -296), (W * 0.5, -280),
                                (W + 14, -200), (W + 24, -96)]))
        c.paint(dome, self.hat)
        c.paint(rim(dome, -30, -24, 16), darker(self.hat, 0.35), 0.7)
        ribs = c.mask()
        d = ImageDraw.Draw(ribs)
        for k in range(-8, 9):
            x = CX + k * 22
            d.line([(x, CY - 160), (x + k * 3, CY - 96)], fill=255, width=6)
        fold = c.poly_mask(pts([(-W - 26, -100), (-W - 22, -160), (0, -178), (W + 22, -160), (W + 26, -100),
                                (0, -116)]))
        c.paint(fold, darker(self.hat, 0.12))
        c.paint(intersect(ribs, fold), darker(self.hat, 0.35), 0.6)

    def hw_flap_cap(self):
        c = self.c
        W = self.W
        for s in (-1, 1):
            flap = c.poly_mask(pts([(s * (W - 30), -90), (s * (W + 24), -90), (s * (W + 26), 60), (s * (W + 6), 96),
                                    (s * (W - 26), 70)]))
            c.paint(flap, self.hat)
            c.paint(rim(flap, -s * 10, -10, 8), darker(self.hat, 0.35), 0.7)
            c.paint(c.line_mask(pts([(s * (W - 2), -40), (s * (W - 2), 70)]), 4, smooth=False), lighter(self.hat, 0.3),
                    0.6)
        dome = c.poly_mask(pts([(-W - 24, -86), (-W - 16, -196), (-W * 0.5, -270), (0, -284), (W * 0.5, -270),
                                (W + 16, -196), (W + 24, -86), (0, -120)]))
        c.paint(dome, self.hat)
        c.paint(rim(dome, -28, -24, 14), darker(self.hat, 0.35), 0.7)
        c.paint(c.line_mask(pts([(0, -284), (0, -124)]), 5, smooth=False), darker(self.hat, 0.35), 0.7)
        c.paint(c.line_mask(pts([(-W - 20, -100), (0, -124), (W + 20, -100)]), 16), lighter(self.hat, 0.2))

    def hw_veil(self):
        c = self.c
        W = self.W
        veil = c.poly_mask(pts(mirror([(0, -272), (W * 0.9, -246), (W + 50, -120), (W + 74, 80), (W + 110, 260),
                                       (W + 160, 400), (W * 0.5, 420), (0, 420)])))
        veil = minus(veil, c.poly_mask(pts(mirror([(0, -150), (W * 0.8, -140), (W + 2, -40), (W + 10, 120),
                                                   (W * 0.7, 320), (0, 340)]))))
        c.paint(veil, self.hat, 0.45)
        c.paint(minus(veil, blur(offset(veil, 14, 0), 4)), lighter(self.hat, 0.5), 0.3)
        self.band(-132, 12, self.trim)
        for k in range(-2, 3):
            c.paint(c.ellipse_mask(*P(k * 42, -176 - (2 - abs(k)) * 6), 8, 8), self.accent)

    def hw_earmuffs(self):
        c = self.c
        W = self.W
        arc = c.mask()
        ImageDraw.Draw(arc).arc(self.box(0, -60, W + 30, 226), 180, 360, fill=255, width=20)
        c.paint(arc, (60, 52, 60))
        for s in (-1, 1):
            x, y = P(s * (W + 12), 10)
            fuzz = c.mask()
            d = ImageDraw.Draw(fuzz)
            for k in range(12):
                a = 2 * math.pi * k / 12
                d.ellipse((x + 44 * math.cos(a) - 20, y + 52 * math.sin(a) - 20, x + 44 * math.cos(a) + 20,
                           y + 52 * math.sin(a) + 20), fill=255)
            d.ellipse((x - 48, y - 56, x + 48, y + 56), fill=255)
            c.paint(fuzz, self.hat)
            c.paint(rim(fuzz, -s * 12, -14, 10), darker(self.hat, 0.4), 0.7)
            c.paint(blur(c.ellipse_mask(x - s * 8, y - 14, 16, 12), 6), lighter(self.hat, 0.5), 0.6)

    def hw_loupe(self):
        c = self.c
        W = self.W
        self.band(-122, 16, self.hat)
        x, y = P(W * 0.42, -150)
        c.paint(c.ellipse_mask(x + 6, y + 8, 34, 34), (0, 0, 0), 0.3)
        c.paint(c.ellipse_mask(x, y, 32, 32), (200, 170, 90))
        c.paint(c.ellipse_mask(x, y, 22, 22), (150, 200, 210))
        c.paint(c.ellipse_mask(x - 8, y - 8, 8, 7), (255, 255, 255), 0.9)

    # ------------------------------------------------------------ all of it
    def draw(self):
        self.background()
        self.back_hood()
        self.back_hair()
        self.body()
        self.ears()
        self.head()
        self.eyes_and_brows()
        self.nose()
        self.mouth()
        self.markings()
        self.beard()
        self.front_hair()
        self.braids()
        self.earrings()
        self.headwear_layer()
        return self.c.img.crop(CROP).resize(OUT_SIZE, Image.LANCZOS)


def lab(colour):
    """CIE L*a*b* of an sRGB colour, for judging how far apart two colours look."""
    def lin(v):
        v /= 255.0
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(v) for v in colour)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    return (116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z)))


def colour_distance(a, b):
    return math.dist(lab(a), lab(b))


# Hair and headwear must stand this far (CIE76) from the backdrop right around the head, or the silhouette melts
# into the guild colours on a small phone picture.
MIN_CONTRAST = 24
# Two people with the same hair style and marks need hair colours at least this far apart.
MIN_HAIR_DIFFERENCE = 14
# Where hair and headwear meet the backdrop: around the crown and the temples.
HALO = [(-230, -170), (230, -170), (-170, -300), (170, -300), (0, -350), (-260, -40), (260, -40)]


def backdrop_near_head(person, faction):
    picture = Portrait(person, faction)
    picture.background()
    px = [picture.c.img.getpixel((CX + x, CY + y)) for (x, y) in HALO]
    return tuple(sum(p[i] for p in px) / len(px) for i in range(3))


def check_contrast(people, factions):
    backdrops = {}
    for person in people:
        fid = person["faction"]
        if fid not in backdrops:
            backdrops[fid] = backdrop_near_head(person, factions[fid])
        look = person["look"]
        parts = []
        if look["hair_style"] != "bald":
            parts.append(("hair", look["hair"]))
        if look["headwear"] not in ("none", "loupe", "circlet", "star_circlet"):
            parts.append(("headwear_color", look["headwear_color"]))
        for field, colour in parts:
            d = colour_distance(rgb(colour), backdrops[fid])
            if d < MIN_CONTRAST:
                raise LoreError("%s: %s %s of %s is too close to the %s backdrop (%.0f, needs %d)"
                                % (look.at(field), field, colour, person["id"], fid, d, MIN_CONTRAST))


def check_distinct(people):
    for i, a in enumerate(people):
        for b in people[:i]:
            la, lb = a["look"], b["look"]
            if la["hair_style"] != lb["hair_style"] or set(la["marks"]) != set(lb["marks"]):
                continue
            if colour_distance(rgb(la["hair"]), rgb(lb["hair"])) < MIN_HAIR_DIFFERENCE:
                raise LoreError("%s: %s has the hair style, hair colour and marks of %s (%s)"
                                % (la.where, a["id"], b["id"], lb.where))


def contact_sheet(people, out_dir, path, cell=160, columns=12):
    from PIL import ImageFont
    rows = (len(people) + columns - 1) // columns
    label = 22
    sheet = Image.new("RGB", (columns * cell, rows * (cell + label)), (20, 24, 48))
    font = ImageFont.load_default()
    d = ImageDraw.Draw(sheet)
    for k, person in enumerate(people):
        x, y = (k % columns) * cell, (k // columns) * (cell + label)
        with Image.open(os.path.join(out_dir, person["id"] + ".png")) as im:
            sheet.paste(im.convert("RGB").resize((cell, cell), Image.LANCZOS), (x, y))
        d.text((x + 4, y + cell + 4), person["id"], fill=(230, 230, 240), font=font)
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    sheet.save(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", default="", help="comma-separated ids")
    ap.add_argument("--out", default=os.path.join(ROOT, "data", "pictures", "characters"))
    ap.add_argument("--lore", default=os.path.join(ROOT, "tools", "lore"), help="the lore folder")
    ap.add_argument("--sheet", default="", help="also write a contact sheet of every portrait to this PNG")
    ap.add_argument("--check", action="store_true", help="check the lore's looks and draw nothing")
    args = ap.parse_args()
    try:
        lore = Lore(args.lore)
        check_contrast(lore.people, lore.factions)
        check_distinct(lore.people)
    except LoreError as e:
        print("make_portraits: " + str(e), file=sys.stderr)
        return 1
    if args.check:
        return 0
    only = set(filter(None, args.only.split(",")))
    os.makedirs(args.out, exist_ok=True)
    for person in lore.people:
        if only and person["id"] not in only:
            continue
        picture = Portrait(person, lore.factions[person["faction"]]).draw()
        save_png(picture, os.path.join(args.out, person["id"] + ".png"))
        print("portrait", person["id"])
    if args.sheet:
        contact_sheet(lore.people, args.out, args.sheet)
        print("contact sheet", args.sheet)
    return 0


if __name__ == "__main__":
    sys.exit(main())
