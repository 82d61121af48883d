"""Drawing helpers shared by the portrait and UI art tools.

Everything is drawn on big RGB/L images and scaled down at the end, which is
how we get smooth edges out of PIL's hard-edged primitives.
"""
import hashlib
import random
import struct
import zlib

from PIL import Image, ImageChops, ImageDraw, ImageFilter


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def darker(c, f):
    return mix(c, (0, 0, 0), f)


def lighter(c, f):
    return mix(c, (255, 255, 255), f)


def luma(c):
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]


def seeded(name):
    """A random source fixed by a name, so every run draws the same picture."""
    digest = hashlib.sha256(name.encode("utf-8")).digest()
    return random.Random(int.from_bytes(digest[:8], "big"))


def catmull(points, closed=True, steps=14):
    """Smooth curve through the points (Catmull-Rom), as a list of points."""
    pts = list(points)
    n = len(pts)
    if n < 3:
        return pts
    out = []
    last = n if closed else n - 1
    for i in range(last):
        p0 = pts[(i - 1) % n] if closed else pts[max(i - 1, 0)]
        p1 = pts[i]
        p2 = pts[(i + 1) % n] if closed else pts[i + 1]
        p3 = pts[(i + 2) % n] if closed else pts[min(i + 2, n - 1)]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t
                       + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2
                       + (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t
                       + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2
                       + (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    if not closed:
        out.append(pts[-1])
    return out


def mirror(right_half):
    """Right half of a shape that is symmetric about x=0, from top to bottom,
    made whole (clockwise)."""
    left = [(-x, y) for (x, y) in reversed(right_half)]
    if right_half and abs(right_half[0][0]) < 1e-6:
        left = left[:-1]
    if right_half and abs(right_half[-1][0]) < 1e-6:
        left = left[1:]
    return list(right_half) + left


def shift(points, dx, dy, sx=1.0, sy=1.0):
    return [(dx + x * sx, dy + y * sy) for (x, y) in points]


class Canvas:
    """An RGB picture plus helpers that paint through L masks."""

    def __init__(self, w, h, colour=(0, 0, 0)):
        self.w, self.h = w, h
        self.img = Image.new("RGB", (w, h), colour)

    def mask(self):
        return Image.new("L", (self.w, self.h), 0)

    def poly_mask(self, pts, smooth=True, closed=True):
        m = self.mask()
        ImageDraw.Draw(m).polygon(catmull(pts, closed) if smooth else pts, fill=255)
        return m

    def ellipse_mask(self, cx, cy, rx, ry):
        m = self.mask()
        ImageDraw.Draw(m).ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=255)
        return m

    def line_mask(self, pts, width, smooth=True, caps=True):
        m = self.mask()
        d = ImageDraw.Draw(m)
        path = catmull(pts, closed=False) if smooth and len(pts) > 2 else pts
        d.line(path, fill=255, width=int(width), joint="curve")
        if caps:
            r = width / 2
            for (x, y) in (path[0], path[-1]):
                d.ellipse((x - r, y - r, x + r, y + r), fill=255)
        return m

    def paint(self, mask, colour, opacity=1.0):
        if opacity < 1.0:
            mask = mask.point(lambda v: int(v * opacity))
        self.img.paste(colour, (0, 0), mask)

    def paint_image(self, layer, mask):
        self.img.paste(layer, (0, 0), mask)

    def vertical_gradient(self, top, bottom, y0=0, y1=None):
        y1 = self.h if y1 is None else y1
        grad = Image.new("RGB", (1, self.h))
        for y in range(self.h):
            t = min(max((y - y0) / max(y1 - y0, 1), 0.0), 1.0)
            grad.putpixel((0, y), mix(top, bottom, t))
        return grad.resize((self.w, self.h))

    def fill_gradient(self, mask, top, bottom, y0, y1):
        self.paint_image(self.vertical_gradient(top, bottom, y0, y1), mask)

    def radial(self, cx, cy, r, colour, strength=1.0):
        """Soft round glow: strongest in the middle, gone at r."""
        m = self.mask()
        d = ImageDraw.Draw(m)
        rings = 48
        for i in range(rings, 0, -1):
            rr = r * i / rings
            v = int(255 * strength * (1 - i / rings) ** 1.6)
            d.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), fill=v)
        m = m.filter(ImageFilter.GaussianBlur(r / 24))
        self.img.paste(colour, (0, 0), m)

    def finish(self, size):
        return self.img.resize(size, Image.LANCZOS)


def intersect(a, b):
    return ImageChops.multiply(a, b)


def union(a, b):
    return ImageChops.lighter(a, b)


def minus(a, b):
    return ImageChops.subtract(a, b)


def offset(mask, dx, dy):
    out = Image.new("L", mask.size, 0)
    out.paste(mask, (int(dx), int(dy)))
    return out


def blur(mask, r):
    return mask.filter(ImageFilter.GaussianBlur(r))


def rim(mask, dx, dy, soft):
    """The part of a shape away from the light: the shape minus itself moved
    towards the light, softened and kept inside the shape."""
    inner = minus(mask, offset(mask, dx, dy))
    return intersect(blur(inner, soft), mask)


def save_jpeg(image, path):
    # Big opaque backdrops: a JPEG decodes several times faster than the same picture as PNG, which the first
    # frame waits on. At quality 90 the soft skies show no blocks or fringes even at full size.
    image.convert("RGB").save(path, format="JPEG", quality=90, optimize=True)


def _blended(image):
    """The colour channels scaled by alpha, as the game blends them, and alpha itself."""
    r, g, b, a = image.split()
    return [ImageChops.multiply(c, a) for c in (r, g, b)] + [a]


def in_256_colours(image):
    """The picture quantised to 256 colours by libimagequant (with its own dithering), or None when that shows:
    more than one pixel in 10,000 off by over 40 levels of 255 in any channel, as the game blends it. Flat shapes
    and soft gradients pass with no difference to the eye; a portrait where the dither leaves bright specks on
    skin does not."""
    rgba = image.convert("RGBA")
    quantised = rgba.quantize(256, method=Image.Quantize.LIBIMAGEQUANT)
    worst = None
    for want, got in zip(_blended(rgba), _blended(quantised.convert("RGBA"))):
        off = ImageChops.difference(want, got)
        worst = off if worst is None else ImageChops.lighter(worst, off)
    badly_off = sum(worst.histogram()[41:])
    return quantised if badly_off * 10000 <= rgba.width * rgba.height else None


def save_png(image, path):
    """Written by hand rather than by PIL, for two choices PIL does not offer. A picture that keeps its look in 256
    colours is written with a palette: a quarter of the bytes to inflate, so the game reads it back about three
    times faster, and the file is less than half the size. Any other is written in full colour with the Sub
    filter on every row (PIL picks one a row, mostly Paeth, whose undoing is the slowest part of reading the
    picture back). No timestamps or text chunks go in, so the same picture gives the same bytes."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    width, height = image.size
    quantised = in_256_colours(image)
    rows = bytearray()
    if quantised is not None:
        palette = quantised.getpalette("RGBA")
        colours = len(palette) // 4
        opaque = bytes(palette[3::4])
        # Only the entries up to the last see-through one need an alpha of their own.
        see_through = max((i + 1 for i in range(colours) if opaque[i] < 255), default=0)
        indices = quantised.tobytes()
        for y in range(height):
            rows += b"\x00" + indices[y * width:(y + 1) * width]
        header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
        colour_chunks = chunk(b"PLTE", bytes(v for i, v in enumerate(palette) if i % 4 != 3))
        if see_through:
            colour_chunks += chunk(b"tRNS", opaque[:see_through])
    else:
        if image.mode not in ("RGB", "RGBA"):
            image = image.convert("RGBA" if "A" in image.getbands() else "RGB")
        bpp = len(image.getbands())
        stride = width * bpp
        raw = image.tobytes()
        for y in range(height):
            row = raw[y * stride:(y + 1) * stride]
            rows += b"\x01" + row[:bpp] + bytes(map(lambda a, b: (a - b) & 0xFF, row[bpp:], row[:-bpp]))
        header = struct.pack(">IIBBBBB", width, height, 8, 6 if bpp == 4 else 2, 0, 0, 0)
        colour_chunks = b""
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + colour_chunks +
                  chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))
