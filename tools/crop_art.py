#!/usr/bin/env python3
"""Draws the crops' growth pictures and the supply tools' pictures as SVG files in content/art/.

For each crop of DataNongSan.json this writes crop_<slug>_1.svg (first shoots, drawn per crop
family), crop_<slug>_2.svg (young plants of that crop with a hint of the colour to come) and
crop_<slug>_3.svg (ripe, the produce large enough to read from across the field), plus
crop_clover_4.svg (ripe clover after a bee visit: four-leaf clovers with a golden sparkle) and the
four supply tools tool_fertiliser1/2 and tool_water1/2 (96 x 96, interface style).

Crop pictures follow the plot rule: 200 wide, the ground diamond in the bottom 100 units (ground
centre at (100, H-50)), the plants standing on the three ridges of plot_soil's raised top surface,
so each picture is drawn over plot_soil by their bottom centres. A plant reports how tall it is
and the canvas grows at the top to fit the tallest one.

Run by hand from the repository root:  python3 tools/crop_art.py [output dir]
Standard library only; the output is deterministic.
"""

import math
import os
import random
import sys

OUT_DIR = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "art")

SLUGS = [
    "clover", "wheat", "corn", "carrot", "sugarcane", "strawberry", "soybean", "tomato", "potato", "rice",
    "peanut", "cabbage", "cucumber", "chili", "pumpkin", "onion", "sunflower", "tulip", "watermelon",
    "eggplant",
]

# First-stage family of each crop.
FAMILY = {
    "wheat": "grass", "corn": "grass", "sugarcane": "grass", "rice": "grass", "onion": "grass",
    "clover": "leafy", "cabbage": "leafy",
    "carrot": "root", "potato": "root", "peanut": "root",
    "strawberry": "vine", "soybean": "vine", "tomato": "vine", "cucumber": "vine", "chili": "vine",
    "pumpkin": "vine", "watermelon": "vine", "eggplant": "vine",
    "sunflower": "flower", "tulip": "flower",
}

# Leaf greens of the palette.
LEAF_HI, LEAF_LIGHT, LEAF_MID, LEAF_DARK, LEAF_LINE = "#b6e983", "#7acb47", "#5aae37", "#3f8a2a", "#35761f"


# --- colours ---------------------------------------------------------------------------------------

def _rgb(c):
    return [int(c[i:i + 2], 16) for i in (1, 3, 5)]


def mix(c, other, t):
    a, b = _rgb(c), _rgb(other)
    return "#%02x%02x%02x" % tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def dark(c, t=0.45):
    """A darker shade of the same hue, for outlines."""
    return mix(c, "#000000", t)


def light(c, t=0.45):
    return mix(c, "#ffffff", t)


def f(v):
    s = "%.1f" % v
    return "0" if s in ("0.0", "-0.0") else (s[:-2] if s.endswith(".0") else s)


# --- a picture -------------------------------------------------------------------------------------

class Pic:
    """One SVG file: gradients in defs (deduplicated) and the body's elements in drawing order."""

    def __init__(self):
        self.defs = {}
        self.ids = {}
        self.body = []

    def _id(self, key):
        if key not in self.ids:
            self.ids[key] = "g%d" % (len(self.ids) + 1)
        return self.ids[key]

    def lin(self, top, bottom):
        gid = self._id(("l", top, bottom))
        self.defs[gid] = ('<linearGradient id="%s" x1="0%%" y1="0%%" x2="25%%" y2="100%%">'
                          '<stop offset="0%%" stop-color="%s"/><stop offset="100%%" stop-color="%s"/>'
                          '</linearGradient>' % (gid, top, bottom))
        return "url(#%s)" % gid

    def rad(self, hi, mid, low):
        gid = self._id(("r", hi, mid, low))
        self.defs[gid] = ('<radialGradient id="%s" cx="35%%" cy="30%%" r="75%%">'
                          '<stop offset="0%%" stop-color="%s"/><stop offset="45%%" stop-color="%s"/>'
                          '<stop offset="100%%" stop-color="%s"/></radialGradient>' % (gid, hi, mid, low))
        return "url(#%s)" % gid

    def save(self, name, w, h, comment):
        lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h),
                 "  <!-- %s -->" % comment]
        if self.defs:
            lines.append("  <defs>")
            lines += ["    " + d for d in self.defs.values()]
            lines.append("  </defs>")
        # Round joins and caps for every outline, set once for the whole picture.
        lines.append('  <g stroke-linejoin="round" stroke-linecap="round">')
        lines += self.body
        lines.append("  </g>")
        lines.append("</svg>")
        text = "\n".join(lines) + "\n"
        with open(os.path.join(OUT_DIR, name + ".svg"), "w") as fh:
            fh.write(text)
        return len(text)


# --- shape helpers (local plant coordinates: base at 0,0, up is -y) ----------------------------------

def attrs(fill=None, stroke=None, sw=None, extra=""):
    a = ""
    if fill is not None:
        a += ' fill="%s"' % fill
    if stroke is not None:
        a += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw or 2))
    return a + extra


def path(d, fill="none", stroke=None, sw=None, extra=""):
    return '<path d="%s"%s/>' % (d, attrs(fill, stroke, sw, extra))


def ell(cx, cy, rx, ry, fill, stroke=None, sw=None, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (f(cx), f(cy), f(rx), f(ry), attrs(fill, stroke, sw, extra))


def circ(cx, cy, r, fill, stroke=None, sw=None, extra=""):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), attrs(fill, stroke, sw, extra))


def line(x1, y1, x2, y2, stroke, sw):
    return path("M%s %s L%s %s" % (f(x1), f(y1), f(x2), f(y2)), "none", stroke, sw)


def curve(x1, y1, cx, cy, x2, y2, stroke, sw):
    return path("M%s %s Q%s %s %s %s" % tuple(map(f, (x1, y1, cx, cy, x2, y2))), "none", stroke, sw)


def rot(px, py, a):
    c, s = math.cos(a), math.sin(a)
    return px * c - py * s, px * s + py * c


def leaf_d(x, y, ang, ln, w, bend=0.0):
    """A pointed leaf from (x, y) of length ln, width w, leaning ang degrees from upright."""
    a = math.radians(ang)
    pts = [(-w, -ln * 0.25), (-w * 0.8 + bend, -ln * 0.8), (bend * 1.5, -ln), (w * 0.8 + bend, -ln * 0.8),
           (w, -ln * 0.25)]
    p = [rot(px, py, a) for px, py in pts]
    p = [(x + px, y + py) for px, py in p]
    return "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(
        map(f, (x, y, p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1], p[3][0], p[3][1], p[4][0], p[4][1], x,
                y)))


def leaf(pic, x, y, ang, ln, w, col=LEAF_MID, bend=0.0, rib=True, sw=2.2):
    out = [path(leaf_d(x, y, ang, ln, w, bend), pic.lin(light(col, 0.25), col), dark(col, 0.42), sw)]
    if rib:
        a = math.radians(ang)
        ex, ey = rot(bend, -ln * 0.7, a)
        mx, my = rot(bend * 0.4, -ln * 0.35, a)
        out.append(curve(x, y, x + mx, y + my, x + ex, y + ey, light(col, 0.35), 1.3))
    return out


def blade_d(x, y, tipx, tipy, w):
    """A tapered grass blade from a base of width w at (x, y) to the tip, gently curved."""
    cx, cy = (x + tipx) / 2 + (tipx - x) * -0.25, (y + tipy) / 2
    return "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(
        map(f, (x - w / 2, y, cx - w * 0.2, cy, tipx, tipy, cx + w * 0.35, cy, x + w / 2, y)))


def blade(pic, x, y, tipx, tipy, w, col=LEAF_MID, sw=2.0):
    return [path(blade_d(x, y, tipx, tipy, w), pic.lin(light(col, 0.2), col), dark(col, 0.42), sw)]


def round_leaf(pic, x, y, r, col, sw=2.0):
    """A heart-shaped leaflet pointing up from (x, y) (clover, bean, vine)."""
    d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(map(f, (
        x, y, x - r * 1.3, y - r * 0.4, x - r * 1.1, y - r * 1.9, x, y - r * 1.4, x + r * 1.1, y - r * 1.9,
        x + r * 1.3, y - r * 0.4, x, y)))
    return [path(d, pic.lin(light(col, 0.25), col), dark(col, 0.42), sw)]


def lobed_leaf(pic, x, y, ang, r, col=LEAF_MID, sw=2.2):
    """A broad five-lobed leaf (pumpkin, cucumber, watermelon) from its stalk point."""
    pts = []
    for i in range(10):
        t = math.radians(-90 + (i - 4.5) * 30)
        rr = r if i % 2 == 0 else r * 0.7
        pts.append((math.cos(t) * rr, math.sin(t) * rr * 0.85 - r * 0.7))
    a = math.radians(ang)
    pts = [rot(px, py, a) for px, py in pts]
    d = "M%s %s " % (f(x), f(y))
    prev = (0.0, 0.0)
    for px, py in pts + [(0.0, 0.0)]:
        mx, my = (prev[0] + px) / 2 * 1.15, (prev[1] + py) / 2 * 1.15
        d += "Q%s %s %s %s " % (f(x + mx), f(y + my), f(x + px), f(y + py))
        prev = (px, py)
    out = [path(d.strip() + " Z", pic.lin(light(col, 0.25), col), dark(col, 0.42), sw)]
    cx, cy = rot(0, -r * 0.7, a)
    for i in (-1, 0, 1):
        ex, ey = rot(i * r * 0.55, -r * 1.35, a)
        out.append(line(x + cx * 0.2, y + cy * 0.2, x + ex * 0.8, y + ey * 0.8, light(col, 0.3), 1.2))
    return out


def mound(rx=11, ry=3.8):
    return [ell(0, 1, rx, ry, "#5a361c", extra=' opacity="0.5"')]


def sparkle(x, y, r, col="#ffe066"):
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(map(f, (
        x, y - r, x + r * 0.18, y - r * 0.18, x + r, y, x + r * 0.18, y + r * 0.18, x, y + r, x - r * 0.18,
        y + r * 0.18, x - r, y, x - r * 0.18, y - r * 0.18, x, y - r)))
    return [path(d, "#fff6c2", col, 1.2, ' opacity="0.9"')]


# --- where the plants stand ------------------------------------------------------------------------

def spots(rows=3, per=3, jitter=0.0, seed=1):
    """Plant bases on the plot's ridges in a 130-high frame, back to front. Row i is a ridge (0 back),
    j runs along it towards the lower right."""
    rnd = random.Random(seed)
    ri = [1.0] if rows == 1 else [i * 2.0 / (rows - 1) for i in range(rows)]
    pj = [1.0] if per == 1 else [0.15 + j * 1.7 / (per - 1) for j in range(per)]
    out = []
    for i in ri:
        for j in pj:
            jj = j + rnd.uniform(-jitter, jitter)
            out.append((103.1 - 30.7 * i + 27.6 * jj, 21.9 + 15.3 * i + 13.8 * jj))
    out.sort(key=lambda p: p[1])
    return out


class Plant:
    """A plant's elements with the picture whose gradients they use, and its height above the base."""

    def __init__(self, pic):
        self.pic = pic
        self.els = []
        self.height = 0.0

    def add(self, els):
        self.els += els


def write_crop(name, comment, bases, draw, scale=1.0, seed=7):
    pic = Pic()
    rnd = random.Random(seed)
    drawn = []
    for k, (x, y) in enumerate(bases):
        p = Plant(pic)
        draw(p, rnd, k)
        drawn.append((x, y, p))
    top = min(y - p.height * scale for x, y, p in drawn)
    H = 130 + max(0, int(math.ceil((4 - top) / 10.0)) * 10)
    dy = H - 130
    for x, y, p in drawn:
        sc = "" if scale == 1.0 else " scale(%s)" % f(scale) if scale * 10 == int(scale * 10) else " scale(%.2f)" % scale
        pic.body.append('<g transform="translate(%s %s)%s">' % (f(x), f(y + dy), sc))
        pic.body += p.els
        pic.body.append("</g>")
    size = pic.save(name, 200, H, comment + " Drawn over plot_soil by the bottom centre: ground centre (100,%d)." % (H - 50))
    return H, size


# --- stage 1: shoots by family ---------------------------------------------------------------------

def s1_grass(p, r, k):
    p.add(mound(8, 3))
    for tx, h in ((-5, 15), (1, 19), (6, 14)):
        p.add(blade(p.pic, tx * 0.3, 0, tx + r.uniform(-1, 1), -h, 3.2, LEAF_LIGHT, 1.8))
    p.height = 20


def s1_leafy(p, r, k):
    p.add(mound(8, 3))
    p.add([curve(0, 0, 0.5, -4, 0, -7, LEAF_DARK, 2.2)])
    p.add(round_leaf(p.pic, -1, -6, 5.2, LEAF_LIGHT))
    p.add(round_leaf(p.pic, 1.5, -7, 4.5, "#86d34e"))
    p.height = 16


def s1_root(p, r, k):
    p.add(mound(8, 3))
    for ang, ln in ((-40, 13), (35, 12), (-8, 16)):
        p.add(leaf(p.pic, 0, 0, ang, ln, 2.6, "#6cbf3f", rib=False, sw=1.8))
    p.height = 17


def s1_vine(p, r, k):
    p.add(mound(8, 3))
    p.add([curve(0, 0, -0.5, -5, 0, -9, LEAF_DARK, 2.4)])
    p.add(leaf(p.pic, 0, -8, -70, 11, 4.5, LEAF_LIGHT, rib=False, sw=1.8))
    p.add(leaf(p.pic, 0, -8, 70, 11, 4.5, "#86d34e", rib=False, sw=1.8))
    p.add(leaf(p.pic, 0, -8, 5, 8, 3.2, LEAF_MID, rib=False, sw=1.8))
    p.height = 17


def s1_flower(p, r, k):
    p.add(mound(8, 3))
    p.add(leaf(p.pic, -1, 0, -22, 16, 3.6, "#5fb53d", sw=1.8))
    p.add(leaf(p.pic, 1, 0, 20, 15, 3.6, LEAF_LIGHT, sw=1.8))
    p.add(leaf(p.pic, 0, 0, 0, 18, 3.0, "#86d34e", rib=False, sw=1.8))
    p.height = 19


STAGE1 = {"grass": s1_grass, "leafy": s1_leafy, "root": s1_root, "vine": s1_vine, "flower": s1_flower}
FAMILY_TEXT = {"grass": "grass-like shoots", "leafy": "round seed leaves", "root": "narrow tufts of root-crop leaves",
               "vine": "seed leaves with a first true leaf", "flower": "upright strap leaves"}


# --- reusable plant parts --------------------------------------------------------------------------

def trefoil(p, x, y, r, col, four=False):
    n = 4 if four else 3
    out = []
    for i in range(n):
        a = (i * 360.0 / n) + (45 if four else 0)
        # leaflets radiate in the plant's flattened ground plane; a lucky clover is held up more
        out.append('<g transform="translate(%s %s) scale(1 %s) rotate(%s)">' % (f(x), f(y), "0.85" if four else "0.7", f(a)))
        out += round_leaf(p.pic, 0, 0, r, col if i % 2 == 0 else mix(col, "#ffffff", 0.1), 2.0 if four else 1.8)
        if four:
            out.append(path("M0 -1 Q0 %s 0 %s" % (f(-r * 0.6), f(-r * 1.1)), "none", light(col, 0.45), 1.1))
            out.append(path("M%s %s L0 %s L%s %s" % tuple(map(f, (-r * 0.55, -r * 0.75, -r * 0.45, r * 0.55, -r * 0.75))),
                            "none", "#e9f9c8", 1.3))
        out.append("</g>")
    return out


def bush(p, r, n, size, cols=(LEAF_DARK, LEAF_MID, LEAF_LIGHT), spread=1.0):
    """A round bush of pointed leaves, height about 1.6 x size."""
    out = []
    for layer, col in enumerate(cols):
        for i in range(n):
            a = -75 + 150.0 * i / max(1, n - 1) + r.uniform(-8, 8)
            ln = size * (1.1 - 0.18 * layer) * r.uniform(0.9, 1.05)
            out += leaf(p.pic, 0, -layer * size * 0.12, a * spread * (1 - 0.25 * layer), ln, size * 0.42, col,
                        rib=layer == len(cols) - 1, sw=2)
    return out


def serrated_trifoliate(p, x, y, ang, ln, col):
    out = []
    for da in (-38, 0, 38):
        out += leaf(p.pic, x, y, ang + da, ln * (0.85 if da else 1.0), ln * 0.36, col, sw=1.9)
    return out


def stem(x1, y1, x2, y2, col=LEAF_DARK, sw=2.6, bend=2.0):
    return [curve(x1, y1, (x1 + x2) / 2 + bend, (y1 + y2) / 2, x2, y2, dark(col, 0.25), sw + 1.6),
            curve(x1, y1, (x1 + x2) / 2 + bend, (y1 + y2) / 2, x2, y2, col, sw)]


def fruit(p, x, y, rx, ry, base, sw=2.2, hi=True):
    out = [ell(x, y, rx, ry, p.pic.rad(light(base, 0.45), base, dark(base, 0.2)), dark(base, 0.45), sw)]
    if hi:
        out.append(ell(x - rx * 0.35, y - ry * 0.4, rx * 0.28, ry * 0.2, light(base, 0.7), extra=' opacity="0.85"'))
    return out


def calyx(x, y, r, col="#3f8a2a"):
    d = "M%s %s " % (f(x - r), f(y))
    for i in range(5):
        a = math.radians(-180 + i * 45)
        d += "L%s %s L%s %s " % (f(x + math.cos(a + 0.4) * r * 0.35), f(y + math.sin(a + 0.4) * r * 0.35),
                                 f(x + math.cos(a + 0.79) * r), f(y + math.sin(a + 0.79) * r * 0.8))
    return [path(d + "Z", "#5aae37", col, 1.5)]


# --- stage 2 and 3, crop by crop -------------------------------------------------------------------

def clover_2(p, r, k):
    p.add(mound(12, 4))
    for dx, dy, s in ((-6, -5, 3.6), (6, -6, 3.4), (0, -10, 4.0)):
        p.add([curve(dx * 0.3, 0, dx * 0.6, dy * 0.5, dx, dy, LEAF_DARK, 1.6)])
        p.add(trefoil(p, dx, dy, s, LEAF_MID if dy < -8 else "#66ba3e"))
    p.height = 22


def clover_3(p, r, k, four=False):
    p.add(mound(16, 5))
    clumps = [(-10, -5, 4.2, "#4fa834"), (10, -5, 4.2, "#4fa834"), (-5, -12, 4.6, LEAF_MID), (6, -13, 4.4, "#66ba3e"),
              (0, -4, 4.8, LEAF_MID)]
    if four:
        clumps = clumps[:4]
    for dx, dy, s, col in clumps:
        p.add([curve(dx * 0.2, 0, dx * 0.6, dy * 0.5, dx, dy, LEAF_DARK, 1.8)])
        p.add(trefoil(p, dx, dy, s, dark(col, 0.2) if four else col))
    if four:
        # one big four-leaf clover held up at the front of each clump, and a golden glint
        p.add(stem(0, -2, 1, -15, "#3f8a2a", 1.8, 1))
        p.add(trefoil(p, 1, -16, 6.4, "#6fd04a", four=True))
        p.add([circ(1, -16, 1.4, "#e9f9c8")])
        if k % 2 == 0:
            p.add(sparkle(12, -24, 5.5))
        else:
            p.add(sparkle(-11, -21, 4))
    elif k % 3 != 1:
        # a round white clover flower head on a short stalk
        p.add(stem(-3, -6, -5, -20, "#4e9a30", 1.5, -2))
        p.add([circ(-5, -23, 5.2, "#f6eef9", "#9a7aa8", 1.6)])
        for a in range(0, 360, 60):
            ox, oy = rot(0, -3, math.radians(a))
            p.add([ell(-5 + ox, -23 + oy, 1.5, 1.9, "#ffffff", "#c7a9d2", 0.8)])
        p.add([circ(-5, -23, 1.6, "#f3c6e2")])
    p.height = 30


def wheat_2(p, r, k):
    p.add(mound(10, 3.5))
    for tx, h, c in ((-11, 26, LEAF_MID), (10, 27, LEAF_MID), (-4, 34, "#8fcf4e"), (4, 31, "#a2d65a")):
        p.add(blade(p.pic, tx * 0.2, 0, tx + r.uniform(-1, 1), -h, 4, c))
    p.add([ell(-1, -33, 2.4, 5, "#c8dd6a", "#7f9a2e", 1.4)])
    p.height = 38


def wheat_3(p, r, k):
    p.add(mound(11, 3.8))
    gold, gline = "#f4ae1f", "#9a5f0b"
    ears = ((-10, 54, -5), (0, 62, 0), (10, 56, 5))
    for tx, h, lean in ears:
        p.add([curve(tx * 0.2, 0, tx * 0.6, -h * 0.5, tx + lean, -h + 16, "#b97f18", 3.8),
               curve(tx * 0.2, 0, tx * 0.6, -h * 0.5, tx + lean, -h + 16, "#e8b844", 2.2)])
    p.add(blade(p.pic, -2, 0, -16, -24, 4.5, "#9ab83a", 1.8) + blade(p.pic, 2, 0, 15, -22, 4.5, "#8aae34", 1.8))
    for tx, h, lean in ears:
        ex, ey = tx + lean, -h + 16
        # the ear: a column of plump grains with whiskers
        for g in range(5):
            gy = ey - g * 3.8
            gx = ex + lean * 0.08 * g
            p.add([ell(gx - 2.2, gy, 2.6, 3.4, "#ffd040", gline, 1.3), ell(gx + 2.2, gy, 2.6, 3.4, gold, gline, 1.3)])
        p.add([curve(ex, ey - 18, ex - 3, ey - 24, ex - 5, ey - 28, "#d9a640", 1.1),
               curve(ex, ey - 18, ex + 3, ey - 24, ex + 5, ey - 28, "#d9a640", 1.1)])
    p.height = 76


def corn_2(p, r, k):
    p.add(mound(11, 4))
    p.add(stem(0, 0, 0, -34, "#5aae37", 3.4, 0))
    for y0, side, ln in ((-6, -1, 22), (-10, 1, 24), (-18, -1, 20), (-24, 1, 18), (-32, -1, 12)):
        p.add(leaf(p.pic, 0, y0, side * 58, ln, 4.2, LEAF_MID if side < 0 else LEAF_LIGHT, bend=side * 3))
    p.height = 42


def corn_3(p, r, k):
    p.add(mound(13, 4.5))
    p.add(stem(0, 0, 0, -82, "#6db43d", 4.2, 0))
    for y0, side, ln in ((-6, -1, 30), (-14, 1, 32), (-40, -1, 28), (-52, 1, 26), (-70, -1, 20)):
        p.add(leaf(p.pic, 0, y0, side * 55, ln, 4.6, LEAF_MID if side < 0 else "#6cbf3f", bend=side * 4))
    # tassel
    for a in (-30, -10, 10, 30):
        ex, ey = rot(0, -10, math.radians(a))
        p.add([curve(0, -80, ex * 0.5, -84, ex, -80 + ey, "#c9a23a", 1.8)])
    # two cobs in husks
    for cx, cy, side in ((7, -34, 1), (-7, -50, -1)):
        a = side * 22
        p.add(['<g transform="translate(%s %s) rotate(%s)">' % (f(cx), f(cy), f(a))])
        p.add([ell(0, -8, 5.6, 12, p.pic.lin("#ffe066", "#f4ae1f"), "#9a5f0b", 2)])
        for row in range(4):
            p.add([line(-3.5, -14 + row * 4.5, 3.5, -14 + row * 4.5, "#d48a12", 1)])
        p.add([path("M0 6 C-8 2 -9 -8 -6 -14 C-4 -6 -2 -1 0 2 C2 -1 4 -6 6 -14 C9 -8 8 2 0 6 Z",
                    p.pic.lin("#b6e983", "#5aae37"), "#35761f", 1.8)])
        p.add([curve(0, -19, -1, -23, -3, -25, "#a8452f", 1.4)])
        p.add(["</g>"])
    p.height = 92


def carrot_2(p, r, k):
    p.add(mound(10, 3.5))
    p.add([ell(0, -1, 4.2, 2.6, p.pic.lin("#ffb35c", "#f07f1f"), "#a8520f", 1.4)])
    for ang, ln in ((-42, 20), (-15, 25), (12, 24), (40, 19)):
        p.add(feathery(p, ang, ln, "#5cb23a"))
    p.height = 27


def feathery(p, ang, ln, col):
    """A carrot frond: a stalk with small leaflets along it."""
    a = math.radians(ang)
    ex, ey = rot(0, -ln, a)
    out = [curve(0, 0, ex * 0.4, ey * 0.55, ex, ey, dark(col, 0.35), 1.8)]
    for t in ((0.5, 0.75, 1.0) if ln < 21 else (0.45, 0.65, 0.85, 1.0)):
        px, py = ex * t, ey * t
        for side in ((-1, 1) if t < 1 else (0,)):
            out += leaf(p.pic, px, py, ang + side * 50, ln * 0.28, ln * 0.09 + 1, col, rib=False, sw=1.4)
    return out


def carrot_3(p, r, k):
    p.add(mound(13, 4.5))
    for ang, ln in ((-35, 18), (-8, 22), (22, 19)):
        p.add(feathery(p, ang, ln, LEAF_MID if ang < 0 else "#6cbf3f"))
    # the orange shoulder of the root showing above the soil
    p.add([path("M-10 0 C-11 -10 -6 -15 0 -15 C6 -15 11 -10 10 0 C6 4 -6 4 -10 0 Z", p.pic.lin("#ffb35c", "#ef7a1a"),
                "#a8520f", 2.2),
           path("M-6 -5 L-1 -5 M2 -10 L7 -10 M1 -1 L6 -1", "none", "#c4631a", 1.2),
           ell(-4, -10.5, 2.6, 1.5, "#ffd9a8")])
    p.height = 26


def cane(p, x, h, lean, col, ring, w=5):
    """A segmented cane from (x, 0) up h units."""
    out = [line(x, 0, x + lean, -h, dark(col, 0.45), w + 2), line(x, 0, x + lean, -h, col, w),
           line(x - w * 0.25, 0, x + lean - w * 0.25, -h, light(col, 0.35), 1.2)]
    for s in range(1, int(h / 11) + 1):
        t = s * 11 / h
        out.append(line(x + lean * t - w / 2, -h * t, x + lean * t + w / 2, -h * t, ring, 1.6))
    return out


def sugarcane_2(p, r, k):
    p.add(mound(10, 3.5))
    p.add(cane(p, -3, 22, -1, "#9cc84a", "#5f8a2a", 4) + cane(p, 4, 18, 1, "#9cc84a", "#5f8a2a", 4))
    for ang, ln, y0 in ((-55, 22, -20), (50, 22, -16), (-15, 20, -22), (20, 18, -18)):
        p.add(leaf(p.pic, 0, y0, ang, ln, 3.2, LEAF_MID, bend=ang * 0.06))
    p.height = 42


def sugarcane_3(p, r, k):
    p.add(mound(12, 4))
    for x, h, lean in ((-7, 70, -4), (1, 80, 0), (8, 66, 4)):
        p.add(cane(p, x, h, lean, "#b58ac8" if x == 1 else "#c8b04a", "#6e4a7e" if x == 1 else "#7e6a1e", 6))
    for x, h, lean in ((-7, 70, -4), (1, 80, 0), (8, 66, 4)):
        for ang, ln in ((-60, 26), (55, 26), (-20, 22), (18, 20)):
            p.add(leaf(p.pic, x + lean, -h + 4, ang, ln, 3.4, LEAF_MID if ang < 0 else "#6cbf3f", bend=ang * 0.08,
                       rib=False, sw=1.8))
    p.height = 104


def strawberry_2(p, r, k):
    p.add(mound(12, 4))
    p.add(serrated_trifoliate(p, -5, 0, -45, 14, LEAF_MID) + serrated_trifoliate(p, 5, 0, 45, 14, "#66ba3e"))
    p.add(serrated_trifoliate(p, 0, -2, 0, 14, LEAF_LIGHT))
    for dx, dy in ((-8, -12),):
        for a in range(0, 360, 72):
            ox, oy = rot(0, -2.4, math.radians(a))
            p.add([circ(dx + ox, dy + oy, 2.2, "#ffffff", "#b9b3a0", 1)])
        p.add([circ(dx, dy, 1.6, "#ffd84a")])
    p.add(fruit(p, 9, -5, 3, 3.6, "#cde27a", 1.5, hi=False))
    p.height = 24


def strawberry(p, x, y, s):
    d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(map(f, (
        x, y + s * 1.25, x - s * 1.2, y + s * 0.6, x - s * 1.15, y - s * 0.7, x, y - s * 0.6, x + s * 1.15, y - s * 0.7,
        x + s * 1.2, y + s * 0.6, x, y + s * 1.25)))
    out = [path(d, p.pic.rad("#ff8a7a", "#e5483b", "#b8352b"), "#7a1f18", 2.0)]
    for sx, sy in ((-0.5, -0.1), (0.4, -0.2), (0, 0.35), (-0.35, 0.6), (0.45, 0.5)):
        out.append(ell(x + sx * s, y + sy * s, 0.8, 1.1, "#ffe9a0"))
    out.append(ell(x - s * 0.45, y - s * 0.3, s * 0.25, s * 0.16, "#ffc2b8"))
    out += calyx(x, y - s * 0.55, s * 0.8)
    return out


def strawberry_3(p, r, k):
    p.add(mound(14, 4.5))
    p.add(serrated_trifoliate(p, -6, 0, -55, 16, LEAF_MID) + serrated_trifoliate(p, 6, 0, 55, 16, "#66ba3e"))
    p.add(serrated_trifoliate(p, 0, -2, 0, 17, LEAF_LIGHT))
    p.add(strawberry(p, -9, -8, 6.2) + strawberry(p, 9, -7, 6.2) + strawberry(p, 1, -2, 6.8))
    p.height = 30


def bean_pod(p, x, y, ang, ln, col, line_col, fat=1.0):
    out = ['<g transform="translate(%s %s) rotate(%s) scale(%s 1)">' % (f(x), f(y), f(ang), f(fat))]
    out.append(path("M0 0 C-3.5 %s -3 %s 0 %s C3 %s 3.5 %s 0 0 Z" % (f(ln * 0.3), f(ln * 0.9), f(ln), f(ln * 0.9),
                                                                     f(ln * 0.3)), p.pic.lin(light(col, 0.3), col),
                    line_col, 1.6))
    out.append(path("M-1.2 %s Q-1.8 %s -0.8 %s" % (f(ln * 0.2), f(ln * 0.5), f(ln * 0.8)), "none", light(col, 0.5), 1.1))
    for t in (0.38, 0.62):
        out.append(line(-2.2, ln * t, 2.2, ln * t, dark(col, 0.25), 0.9))
    out.append("</g>")
    return out


def soybean_2(p, r, k):
    p.add(mound(11, 4))
    p.add(stem(0, 0, 0, -14, LEAF_DARK, 2.2, 1))
    p.add(serrated_trifoliate(p, -2, -8, -50, 13, LEAF_MID) + serrated_trifoliate(p, 2, -8, 50, 13, "#66ba3e"))
    p.add(serrated_trifoliate(p, 0, -14, 0, 13, LEAF_LIGHT))
    p.add(bean_pod(p, 6, -9, -25, 8, "#b8d66a", "#5f8a2a"))
    p.height = 30


def soybean_3(p, r, k):
    p.add(mound(14, 4.5))
    p.add(stem(0, 0, 0, -20, "#7a8a2a", 2.6, 1))
    p.add(serrated_trifoliate(p, -3, -10, -58, 16, "#4f9a30") + serrated_trifoliate(p, 3, -10, 58, 16, "#5aa634"))
    p.add(serrated_trifoliate(p, 0, -18, 0, 15, "#7ab83e"))
    for x, y, a in ((-8, -15, 18), (-2.5, -13, 6), (3.5, -13.5, -6), (9, -15, -20)):
        p.add(bean_pod(p, x, y, a, 12, "#e0bf52", "#6e5212", 1.45))
    p.height = 40


def tomato_2(p, r, k):
    p.add(mound(11, 4))
    p.add(line(9, 2, 9, -30, "#6e4322", 3.4) + line(9, 2, 9, -30, "#cf9354", 2))
    p.add(stem(0, 0, 1, -26, LEAF_DARK, 2.4, 2))
    for y0, side in ((-6, -1), (-12, 1), (-18, -1), (-24, 1)):
        p.add(leaf(p.pic, 0.5, y0, side * 60, 13, 5, LEAF_MID if side < 0 else LEAF_LIGHT))
    for x, y in ((-4, -16), (4, -21)):
        for a in range(0, 360, 72):
            ox, oy = rot(0, -2.2, math.radians(a))
            p.add([circ(x + ox, y + oy, 1.7, "#ffe066", "#d48a12", 0.9)])
    p.add(fruit(p, -5, -9, 3.4, 3.2, "#a6d65a", 1.4))
    p.height = 33


def tomato_3(p, r, k):
    p.add(mound(14, 4.5))
    p.add(line(11, 2, 11, -42, "#6e4322", 3.6) + line(11, 2, 11, -42, "#cf9354", 2.2))
    p.add(stem(0, 0, 1, -38, LEAF_DARK, 2.8, 2))
    for y0, side in ((-6, -1), (-12, 1), (-20, -1), (-26, 1), (-34, -1), (-36, 1)):
        p.add(leaf(p.pic, 0.5, y0, side * 62, 16, 6, LEAF_MID if side < 0 else LEAF_LIGHT))
    for x, y, s in ((-8, -26, 6), (6, -31, 5.6), (-5, -12, 6.4), (7, -15, 6.2)):
        p.add(fruit(p, x, y, s, s * 0.92, "#e5483b", 2))
        p.add([path("M%s %s l-3 -1.5 l3 0.5 l0 -2.5 l1.5 2.3 l2.5 -0.8 l-2 2" % (f(x - 0.5), f(y - s * 0.8)),
                    "#5aae37", "#2f6e1b", 1.1)])
    p.height = 44


def potato_2(p, r, k):
    p.add(mound(12, 4))
    p.add(bush(p, r, 4, 14, (LEAF_DARK, LEAF_MID)))
    for x, y in ((-5, -19), (5, -17)):
        for a in range(0, 360, 72):
            ox, oy = rot(0, -2.3, math.radians(a))
            p.add([circ(x + ox, y + oy, 1.9, "#e9dcf7", "#8b6aa8", 0.9)])
        p.add([circ(x, y, 1.3, "#ffd84a")])
    p.height = 24


def potato_3(p, r, k):
    p.add(mound(15, 5))
    p.add(bush(p, r, 3, 14, ("#6f9a32", "#9ab83a")))
    for x, y, rx, ry in ((-9, -1, 8, 5.8), (9, 0, 8.2, 6), (0, 3, 7.6, 5.4)):
        p.add(fruit(p, x, y, rx, ry, "#d7a35c", 2))
        p.add([circ(x + rx * 0.3, y - ry * 0.1, 0.8, "#8a5a2a"), circ(x - rx * 0.3, y + ry * 0.3, 0.8, "#8a5a2a")])
    p.height = 26


def rice_2(p, r, k):
    p.add(mound(9, 3.2))
    p.add(ell(0, 0, 12, 3.6, "#8fd6f6", "#4fb3e2", 1.2, ' opacity="0.8"'))
    for tx, h, c in ((-12, 24, "#4fae34"), (11, 25, "#4fae34"), (-5, 32, "#6cc94a"), (5, 30, "#7ad050"),
                     (0, 27, "#5fbe3e")):
        p.add(blade(p.pic, tx * 0.15, 0, tx, -h, 3.2, c, 1.7))
    p.height = 34


def rice_3(p, r, k):
    p.add(mound(10, 3.4))
    for tx, h, c in ((-13, 30, "#6fa83a"), (13, 30, "#7fb23e"), (-4, 36, "#8fba42"), (5, 34, "#9cc24a")):
        p.add(blade(p.pic, tx * 0.15, 0, tx, -h, 3.4, c, 1.7))
    # drooping golden panicles
    for sx, h, side in ((-3, 44, -1), (3, 46, 1), (0, 40, 1)):
        tipx, tipy = sx + side * 15, -h + 14
        p.add([path("M%s 0 Q%s %s %s %s" % (f(sx * 0.2), f(sx), f(-h), f(tipx), f(tipy)), "none", "#a8822a", 2.6),
               path("M%s 0 Q%s %s %s %s" % (f(sx * 0.2), f(sx), f(-h), f(tipx), f(tipy)), "none", "#d9b64a", 1.4)])
        for g in range(6):
            t = 0.45 + g * 0.1
            gx = (1 - t) ** 2 * sx * 0.2 + 2 * (1 - t) * t * sx + t * t * tipx
            gy = 2 * (1 - t) * t * -h + t * t * tipy
            p.add([ell(gx + side * 1.5, gy + 1.5, 2.1, 3, p.pic.lin("#ffe066", "#f4ae1f"), "#9a5f0b", 1.1)])
    p.height = 47


def peanut_2(p, r, k):
    p.add(mound(12, 4))
    for ang in (-60, -20, 20, 60):
        a = math.radians(ang)
        ex, ey = rot(0, -13, a)
        p.add([curve(0, 0, ex * 0.5, ey * 0.6, ex, ey, LEAF_DARK, 1.6)])
        for s in (-1, 1):
            p.add(leaf(p.pic, ex, ey, ang + s * 40, 8, 3.6, LEAF_MID if s < 0 else LEAF_LIGHT, rib=False, sw=1.6))
    p.add([circ(-3, -10, 2.2, "#ffd84a", "#d48a12", 1), circ(4, -12, 2.2, "#ffd84a", "#d48a12", 1)])
    p.height = 22


def peanut(p, x, y, ang, s=1.0):
    out = ['<g transform="translate(%s %s) rotate(%s) scale(%s)">' % (f(x), f(y), f(ang), f(s))]
    out.append(path("M-9 0 C-9 -5 -3 -5.5 -1 -3 C1 -4.5 9 -5 9 0 C9 5 1 4.5 -1 3 C-3 5.5 -9 5 -9 0 Z",
                    p.pic.lin("#f2d39a", "#c9964f"), "#8a5a2a", 1.8))
    out.append(path("M-6 -2 L-4 2 M-3 -3 L-5 1 M3 -2 L5 2 M6 -3 L4 1", "none", "#a8783a", 0.9))
    out.append("</g>")
    return out


def peanut_3(p, r, k):
    p.add(mound(15, 5))
    for ang in (-50, -15, 20, 52):
        a = math.radians(ang)
        ex, ey = rot(0, -19, a)
        p.add([curve(0, 0, ex * 0.5, ey * 0.6, ex, ey, "#4f7a2a", 2)])
        for s in (-1, 1):
            p.add(leaf(p.pic, ex, ey, ang + s * 40, 9, 4.2, "#6fae3a" if s < 0 else "#8cc24a", rib=False, sw=1.6))
    p.add(peanut(p, -7, -1, -15, 1.15) + peanut(p, 7, 0, 20, 1.15) + peanut(p, 0, 4, 5, 1.2))
    p.height = 26


def cabbage_head(p, s, col_out, col_in):
    out = []
    for ang in (-70, -35, 35, 70):
        out += leaf(p.pic, 0, 0, ang, 15 * s, 9 * s, col_out, rib=True, sw=2)
    out.append(ell(0, -8 * s, 11 * s, 9.5 * s, p.pic.rad(light(col_in, 0.55), col_in, dark(col_in, 0.12)),
                   dark(col_in, 0.45), 2.2))
    out.append(path("M%s %s Q%s %s %s %s" % tuple(map(f, (-9 * s, -5 * s, -4 * s, -17 * s, 5 * s, -15 * s))),
                    "none", dark(col_in, 0.3), 1.5))
    out.append(path("M%s %s Q%s %s %s %s" % tuple(map(f, (9 * s, -4 * s, 6 * s, -13 * s, 0, -16 * s))), "none",
                    dark(col_in, 0.3), 1.5))
    out.append(ell(-4 * s, -12 * s, 3 * s, 1.8 * s, light(col_in, 0.7), extra=' opacity="0.8"'))
    return out


def cabbage_2(p, r, k):
    p.add(mound(11, 4))
    for ang in (-60, -25, 25, 60, 0):
        p.add(round_leaf(p.pic, 0, 0, 6.2, "#8fd06a" if ang else "#a8dc82"))
        p.els[-1] = p.els[-1].replace("<path", '<path transform="rotate(%d)"' % ang)
    p.height = 18


def cabbage_3(p, r, k):
    p.add(mound(16, 5.5))
    p.add(cabbage_head(p, 1.05, "#6cbf4a", "#b5e38e"))
    p.height = 26


def cucumber_2(p, r, k):
    p.add(mound(12, 4))
    p.add([curve(0, 0, -6, -8, -10, -4, LEAF_DARK, 1.6), curve(0, 0, 6, -6, 12, -2, LEAF_DARK, 1.6)])
    p.add(lobed_leaf(p.pic, -6, -4, -30, 8.5, LEAF_MID) + lobed_leaf(p.pic, 7, -3, 30, 8.5, "#66ba3e"))
    p.add(lobed_leaf(p.pic, 0, -2, 0, 9, LEAF_LIGHT))
    for x, y in ((-10, -14),):
        for a in range(0, 360, 72):
            ox, oy = rot(0, -2.5, math.radians(a))
            p.add([circ(x + ox, y + oy, 2.2, "#ffe066", "#d48a12", 0.9)])
    p.height = 24


def cucumber(p, x, y, ang, ln=20):
    out = ['<g transform="translate(%s %s) rotate(%s)">' % (f(x), f(y), f(ang))]
    out.append(path("M0 %s C-5.5 %s -5.5 %s 0 %s C5.5 %s 5.5 %s 0 %s Z" % tuple(map(f, (
        -ln / 2, -ln / 2, ln / 2, ln / 2, ln / 2, -ln / 2, -ln / 2))), p.pic.lin("#7fc247", "#2f7a2a"), "#1f4f1a",
                    2.0))
    out.append(line(-1.8, -ln * 0.3, -1.8, ln * 0.3, "#a6dd68", 1.4))
    for t in (-0.25, 0.05, 0.3):
        out.append(circ(2, ln * t, 0.8, "#c9ef9a"))
    out.append("</g>")
    return out


def cucumber_3(p, r, k):
    p.add(mound(14, 4.5))
    # a little trellis of two canes
    p.add(line(-9, 2, -7, -40, "#6e4322", 3.4) + line(-9, 2, -7, -40, "#cf9354", 2))
    p.add(line(9, 2, 7, -40, "#6e4322", 3.4) + line(9, 2, 7, -40, "#cf9354", 2))
    for y0, x0, a in ((-8, -6, -35), (-20, 6, 35), (-32, -5, -25), (-38, 6, 20)):
        p.add(lobed_leaf(p.pic, x0 * 0.4, y0 + 6, a, 9.5, LEAF_MID if a < 0 else "#66ba3e"))
    p.add(cucumber(p, -6, -14, 12) + cucumber(p, 6, -24, -10) + cucumber(p, 1, -8, -4, 18))
    p.add([circ(-9, -38, 2.6, "#ffe066", "#d48a12", 1)])
    p.height = 44


def chili(p, x, y, ang, col="#e5483b"):
    out = ['<g transform="translate(%s %s) rotate(%s)">' % (f(x), f(y), f(ang))]
    out.append(path("M-3 0 C-3.5 6 -2.5 12 1 18 C3.5 12 3.5 6 3 0 Z", p.pic.lin(light(col, 0.3), col), dark(col, 0.5),
                    1.6))
    out.append(line(-1.2, 2, -1, 10, light(col, 0.55), 1.1))
    out.append(path("M-3.2 0 Q0 -3 3.2 0 M0 -1 L0 -4", "#5aae37", "#2f6e1b", 1.4))
    out.append("</g>")
    return out


def chili_2(p, r, k):
    p.add(mound(11, 4))
    p.add(stem(0, 0, 0, -18, LEAF_DARK, 2.2, 1))
    p.add(bush(p, r, 4, 12, (LEAF_MID, LEAF_LIGHT)))
    for x, y in ((-6, -17),):
        for a in range(0, 360, 72):
            ox, oy = rot(0, -2, math.radians(a))
            p.add([circ(x + ox, y + oy, 1.7, "#ffffff", "#a8a89a", 0.8)])
    p.add(chili(p, 5, -12, -10, "#7fc247"))
    p.height = 24


def chili_3(p, r, k):
    p.add(mound(14, 4.5))
    p.add(stem(0, 0, 0, -26, "#3f8a2a", 2.6, 1))
    p.add(bush(p, r, 5, 17, (LEAF_DARK, LEAF_MID, LEAF_LIGHT)))
    for x, y, a in ((-11, -22, 18), (-4, -16, 6), (4, -18, -8), (11, -22, -20), (0, -26, 2)):
        p.add(chili(p, x, y, a))
    p.height = 33


def pumpkin(p, x, y, s):
    out = []
    base = "#f59a23"
    for dx, rx, tone in ((-0.55, 0.6, 0.12), (0.55, 0.6, 0.18), (0, 0.62, 0)):
        out.append(ell(x + dx * s, y, rx * s, 0.78 * s, p.pic.rad(light(base, 0.5), mix(base, "#000000", tone),
                                                                  dark(base, 0.25)), "#8a4a08", 2.2))
    out.append(path("M%s %s q-1 -6 3 -8" % (f(x - 1), f(y - 0.72 * s)), "none", "#3f6a1f", 3.4))
    out.append(path("M%s %s q-1 -6 3 -8" % (f(x - 1), f(y - 0.72 * s)), "none", "#7a9a3a", 1.6))
    out.append(ell(x - 0.25 * s, y - 0.4 * s, 0.18 * s, 0.12 * s, "#ffe0a8", extra=' opacity="0.8"'))
    return out


def pumpkin_2(p, r, k):
    p.add(mound(12, 4))
    p.add([curve(0, 0, -8, -6, -12, -2, LEAF_DARK, 1.8), curve(0, 0, 8, -4, 13, 0, LEAF_DARK, 1.8)])
    p.add(lobed_leaf(p.pic, -7, -2, -35, 10, LEAF_MID) + lobed_leaf(p.pic, 8, -1, 35, 10, "#66ba3e"))
    p.add(lobed_leaf(p.pic, 0, -2, 0, 10.5, LEAF_LIGHT))
    p.add(fruit(p, 10, 0, 4.2, 3.4, "#c8d66a", 1.6))
    for a in range(0, 360, 72):
        ox, oy = rot(0, -2.8, math.radians(a))
        p.add([circ(-10 + ox, -14 + oy, 2.4, "#ffd84a", "#d48a12", 0.9)])
    p.height = 26


def pumpkin_3(p, r, k):
    p.add(mound(20, 6))
    p.add([curve(0, 0, -14, -6, -20, -2, LEAF_DARK, 2), curve(0, 0, 12, -8, 20, -4, LEAF_DARK, 2)])
    p.add(lobed_leaf(p.pic, -14, -3, -40, 11, LEAF_MID) + lobed_leaf(p.pic, 14, -4, 40, 11, "#66ba3e"))
    p.add(lobed_leaf(p.pic, -2, -6, -5, 11, LEAF_LIGHT))
    p.add(pumpkin(p, 1, -9, 15))
    p.height = 32


def onion_2(p, r, k):
    p.add(mound(9, 3.2))
    p.add([ell(0, -2, 4.6, 4, p.pic.rad("#fff4e0", "#f2d9b0", "#d9b07a"), "#9a7040", 1.5)])
    for tx, h in ((-6, 24), (0, 30), (6, 25)):
        p.add([curve(0, -4, tx * 0.4, -h * 0.5, tx, -h, LEAF_LINE, 4.4),
               curve(0, -4, tx * 0.4, -h * 0.5, tx, -h, "#8fd06a", 2.6)])
    p.height = 31


def onion_3(p, r, k):
    p.add(mound(13, 4.5))
    for tx, h, droop in ((-10, 24, -8), (-2, 32, -4), (6, 30, 8), (12, 22, 6)):
        p.add([path("M0 -10 Q%s %s %s %s" % (f(tx * 0.4), f(-h), f(tx + droop), f(-h + 10)), "none", "#5f8a2a", 5),
               path("M0 -10 Q%s %s %s %s" % (f(tx * 0.4), f(-h), f(tx + droop), f(-h + 10)), "none", "#a3c65a", 3)])
    p.add([path("M0 -17 C-4 -14 -11 -10 -11 -4 C-11 2 -5 3.5 0 3.5 C5 3.5 11 2 11 -4 C11 -10 4 -14 0 -17 Z",
                p.pic.rad("#ffd9a0", "#d98a3a", "#a85a1f"), "#7a3e12", 2.2),
           path("M-6 -8 Q-7 -3 -5 1 M0 -13 Q-1 -5 0 2 M6 -8 Q7 -3 5 1", "none", "#b0652a", 1.2),
           ell(-5, -8, 2, 1.3, "#ffe9c8", extra=' opacity="0.85"')])
    p.height = 34


def sunflower_head(p, x, y, s):
    out = []
    for i in range(14):
        a = i * 360.0 / 14
        out.append('<g transform="translate(%s %s) rotate(%s) scale(1 0.85)">' % (f(x), f(y), f(a)))
        out.append(path("M0 %s C-%s %s -%s %s 0 %s C%s %s %s %s 0 %s Z" % tuple(map(f, (
            -s * 0.45, s * 0.28, -s * 0.7, s * 0.2, -s * 1.1, -s * 1.3, s * 0.2, -s * 1.1, s * 0.28, -s * 0.7,
            -s * 0.45))), "#ffc733", "#b8760b", 1.4))
        out.append("</g>")
    out.append(circ(x, y, s * 0.55, p.pic.rad("#a86a3a", "#7a4726", "#5a331a"), "#3e2312", 1.8))
    for i in range(6):
        a = math.radians(i * 60 + 20)
        out.append(circ(x + math.cos(a) * s * 0.3, y + math.sin(a) * s * 0.3, 0.9, "#c9945a"))
    return out


def sunflower_2(p, r, k):
    p.add(mound(10, 3.5))
    p.add(stem(0, 0, 0, -34, "#5aae37", 3, 1))
    p.add(round_leaf(p.pic, -2, -10, 6, LEAF_MID))
    p.els[-1] = p.els[-1].replace("<path", '<path transform="rotate(-60 -2 -10)"')
    p.add(round_leaf(p.pic, 2, -18, 6, LEAF_LIGHT))
    p.els[-1] = p.els[-1].replace("<path", '<path transform="rotate(60 2 -18)"')
    p.add([circ(0, -36, 4.4, p.pic.rad("#b6e983", "#7fb23e", "#5a8a2a"), "#35761f", 1.8)])
    for a in (-30, 0, 30):
        ex, ey = rot(0, -4.4, math.radians(a))
        p.add([path("M%s %s l1.2 -2 l1 2" % (f(ex - 1), f(-36 + ey)), "#ffd84a", "#b8760b", 0.9)])
    p.height = 42


def sunflower_3(p, r, k):
    p.add(mound(12, 4))
    h = 60 + (k % 3) * 5
    p.add(stem(0, 0, 0, -h, "#5aae37", 3.6, 2))
    for y0, side in ((-12, -1), (-24, 1), (-38, -1)):
        p.add(round_leaf(p.pic, 0, y0, 7.5, LEAF_MID if side < 0 else LEAF_LIGHT, 2))
        p.els[-1] = p.els[-1].replace("<path", '<path transform="rotate(%d 0 %d)"' % (side * 65, y0))
    p.add(sunflower_head(p, 1, -h - 4, 13))
    p.height = h + 20


def tulip_2(p, r, k):
    p.add(mound(9, 3.2))
    p.add(leaf(p.pic, -1, 0, -25, 20, 5, "#5fb53d") + leaf(p.pic, 1, 0, 22, 19, 5, LEAF_LIGHT))
    p.add(stem(0, 0, 0, -26, "#5aae37", 2.2, 0))
    col = TULIP_COLS[k % len(TULIP_COLS)]
    p.add([path("M-3.5 -25 C-4 -30 -2 -33 0 -34 C2 -33 4 -30 3.5 -25 C2 -24 -2 -24 -3.5 -25 Z",
                p.pic.lin("#b6e983", mix("#7acb47", col, 0.45)), "#35761f", 1.5)])
    p.height = 36


TULIP_COLS = ["#e5483b", "#ff8db4", "#ffc733", "#e5483b", "#c36ad9", "#ff8db4", "#ffc733", "#e5483b", "#ff8db4"]


def tulip_3(p, r, k):
    p.add(mound(10, 3.5))
    h = 36 + (k % 2) * 4
    p.add(leaf(p.pic, -1, 0, -28, 24, 6, "#5fb53d") + leaf(p.pic, 1, 0, 24, 22, 6, LEAF_LIGHT))
    p.add(stem(0, 0, 0, -h, "#5aae37", 2.6, 0))
    col = TULIP_COLS[k % len(TULIP_COLS)]
    y = -h
    p.add([path("M-8 %s C-9 %s -8 %s -6 %s L-3 %s L0 %s L3 %s L6 %s C8 %s 9 %s 8 %s C6 %s -6 %s -8 %s Z" % tuple(
        map(f, (y - 3, y - 9, y - 14, y - 16, y - 11, y - 17, y - 11, y - 16, y - 14, y - 9, y - 3, y + 3, y + 3, y - 3))),
                p.pic.lin(light(col, 0.35), col), dark(col, 0.48), 2),
           path("M0 %s L0 %s" % (f(y + 1), f(y - 10)), "none", dark(col, 0.2), 1.2),
           ell(-4.5, y - 9, 1.4, 3, light(col, 0.6), extra=' opacity="0.8"')])
    p.height = h + 19


def watermelon(p, x, y, s):
    out = [ell(x, y, s * 1.25, s * 0.85, p.pic.rad("#9be374", "#4fae34", "#2d6e1b"), "#1f4f1a", 2.2)]
    for t in (-0.75, -0.38, 0, 0.38, 0.75):
        w = math.sqrt(max(0, 1 - t * t))
        out.append(path("M%s %s Q%s %s %s %s" % tuple(map(f, (
            x + t * s * 1.1 - s * 0.12, y - s * 0.8 * w, x + t * s * 1.35, y, x + t * s * 1.1 - s * 0.12,
            y + s * 0.8 * w))), "none", "#2a6e1f", 2.6 if abs(t) < 0.8 else 2.0))
    out.append(ell(x - s * 0.5, y - s * 0.45, s * 0.35, s * 0.16, "#d9f7b8", extra=' opacity="0.7"'))
    return out


def watermelon_2(p, r, k):
    p.add(mound(12, 4))
    p.add([curve(0, 0, -7, -6, -12, -2, LEAF_DARK, 1.8), curve(0, 0, 7, -4, 12, 0, LEAF_DARK, 1.8)])
    p.add(lobed_leaf(p.pic, -7, -2, -35, 8.5, LEAF_MID) + lobed_leaf(p.pic, 8, -1, 35, 8.5, "#66ba3e"))
    p.add(lobed_leaf(p.pic, 0, -2, 0, 9, LEAF_LIGHT))
    p.add(watermelon(p, 9, 1, 3.6))
    p.height = 22


def watermelon_3(p, r, k):
    p.add(mound(20, 6))
    p.add([curve(0, 0, -14, -6, -20, -2, LEAF_DARK, 2), curve(0, 0, 12, -8, 20, -4, LEAF_DARK, 2)])
    p.add(lobed_leaf(p.pic, -15, -3, -45, 9.5, LEAF_MID) + lobed_leaf(p.pic, 15, -4, 45, 9.5, "#66ba3e"))
    p.add(lobed_leaf(p.pic, -3, -8, -5, 9.5, LEAF_LIGHT))
    p.add(watermelon(p, 1, -8, 14))
    p.height = 28


def eggplant(p, x, y, ang, s=1.0):
    out = ['<g transform="translate(%s %s) rotate(%s) scale(%s)">' % (f(x), f(y), f(ang), f(s))]
    out.append(path("M-3.5 0 C-6 4 -8 10 -6.5 15 C-5 19 5 19 6.5 15 C8 10 6 4 3.5 0 Z",
                    p.pic.rad("#b58ae0", "#6a2f9a", "#3e1860"), "#2e0f4a", 2))
    out.append(ell(-3, 9, 1.2, 4, "#d9bff2", extra=' opacity="0.8"'))
    out.append(path("M-4.5 1 Q-3 -3 0 -3 Q3 -3 4.5 1 L2 3 L0 1 L-2 3 Z M0 -3 L0 -7", "#5aae37", "#2f6e1b", 1.4))
    out.append("</g>")
    return out


def eggplant_2(p, r, k):
    p.add(mound(11, 4))
    p.add(stem(0, 0, 0, -18, "#5a4a7a", 2.4, 1))
    p.add(bush(p, r, 4, 13, ("#4f9a36", "#6cb64a")))
    for x, y in ((-5, -18), (5, -15)):
        for a in range(0, 360, 72):
            ox, oy = rot(0, -2.2, math.radians(a))
            p.add([circ(x + ox, y + oy, 1.9, "#c9a6ec", "#7a4aa8", 0.9)])
        p.add([circ(x, y, 1.3, "#ffd84a")])
    p.height = 25


def eggplant_3(p, r, k):
    p.add(mound(14, 4.5))
    p.add(stem(0, 0, 0, -28, "#5a4a7a", 2.8, 1))
    p.add(bush(p, r, 5, 17, ("#3f8a2a", "#4f9a36", "#6cb64a")))
    p.add(eggplant(p, -7, -22, 16) + eggplant(p, 7, -22, -14) + eggplant(p, 0, -16, 2, 1.05))
    p.height = 32


# --- the crops -------------------------------------------------------------------------------------

# slug: (stage 2 drawer, stage 3 drawer, stage 2 layout, stage 3 layout, ripe text)
CROPS = {
    "clover": (clover_2, clover_3, (3, 3), (3, 3), "dense clover clumps with a white clover flower on each"),
    "wheat": (wheat_2, wheat_3, (3, 3), (3, 3), "tall golden wheat ears on pale stalks"),
    "corn": (corn_2, corn_3, (3, 3), (3, 2), "tall corn stalks with yellow cobs in green husks and tassels"),
    "carrot": (carrot_2, carrot_3, (3, 3), (3, 3), "feathery fronds over big orange carrot tops"),
    "sugarcane": (sugarcane_2, sugarcane_3, (3, 3), (3, 2), "tall ringed canes, purple and yellow, with long leaves"),
    "strawberry": (strawberry_2, strawberry_3, (3, 3), (3, 3), "low bushes hung with red strawberries"),
    "soybean": (soybean_2, soybean_3, (3, 3), (3, 3), "yellowing bushes full of tan bean pods"),
    "tomato": (tomato_2, tomato_3, (3, 3), (3, 3), "staked plants with red tomatoes"),
    "potato": (potato_2, potato_3, (3, 3), (3, 3), "yellowing leaves over tan potatoes lifting from the soil"),
    "rice": (rice_2, rice_3, (3, 3), (3, 3), "drooping golden rice panicles"),
    "peanut": (peanut_2, peanut_3, (3, 3), (3, 3), "low leafy plants with peanut shells at their feet"),
    "cabbage": (cabbage_2, cabbage_3, (3, 3), (3, 3), "round pale green cabbage heads in outer leaves"),
    "cucumber": (cucumber_2, cucumber_3, (3, 3), (3, 2), "vines on canes with long green cucumbers"),
    "chili": (chili_2, chili_3, (3, 3), (3, 3), "small bushes hung with red chillies"),
    "pumpkin": (pumpkin_2, pumpkin_3, (3, 3), (3, 2), "big ribbed orange pumpkins on their vines"),
    "onion": (onion_2, onion_3, (3, 3), (3, 3), "golden brown onion bulbs half out of the soil"),
    "sunflower": (sunflower_2, sunflower_3, (3, 3), (3, 3), "tall sunflowers with big yellow heads"),
    "tulip": (tulip_2, tulip_3, (3, 3), (3, 3), "tulip blooms in red, pink, yellow and purple"),
    "watermelon": (watermelon_2, watermelon_3, (3, 3), (3, 2), "big striped watermelons among vine leaves"),
    "eggplant": (eggplant_2, eggplant_3, (3, 3), (3, 3), "bushes with glossy purple eggplants"),
}


# Drawing scale of the second and ripe stages (first shoots are drawn at 1), chosen so the ripe
# produce reads at a glance while tall crops stay within a sensible height.
SCALE2 = 1.2
SCALE3 = {"corn": 1.15, "sugarcane": 1.1, "sunflower": 1.15, "wheat": 1.2, "pumpkin": 1.3, "watermelon": 1.3}
SCALE3_DEFAULT = 1.4


# --- supply tools (96 x 96, interface) -------------------------------------------------------------

def tool_fertiliser1():
    pic = Pic()
    b = pic.body
    b.append(ell(48, 86, 30, 6, "#2f5e1c", extra=' opacity="0.22"'))
    b.append(path("M22 34 C18 48 16 70 22 82 C34 88 62 88 74 82 C80 70 78 48 74 34 C64 30 32 30 22 34 Z",
                  pic.lin("#f1ddb0", "#c9a46a"), "#7a5a30", 3.5))
    b.append(path("M24 36 C30 26 36 20 40 14 C44 18 52 18 56 14 C60 20 66 26 72 36 C62 32 34 32 24 36 Z",
                  pic.lin("#f7e8c0", "#d9bb83"), "#7a5a30", 3))
    b.append(path("M30 33 C40 37 56 37 66 33", "none", "#a8783a", 3))
    b.append(path("M36 30 Q48 36 60 30", "none", "#c4563a", 3))
    b.append(path("M28 46 C27 56 27 66 29 74", "none", "#fff4d8", 3, ' opacity="0.8"'))
    b.append(circ(50, 60, 15, pic.rad("#d8f5b8", "#86dd5a", "#3e9526"), "#2d6e1b", 3))
    b.append(path("M43 68 C41 58 47 50 58 50 C58 61 52 67 43 68 Z", "#ffffff", "#2d6e1b", 2))
    b.append(path("M44 67 Q50 59 55 53", "none", "#5cc13a", 1.8))
    return pic.save("tool_fertiliser1", 96, 96,
                    "Fertiliser, the plain supply: a plump tied sack of fertiliser with a green leaf badge; centre about (48,48).")


def tool_fertiliser2():
    pic = Pic()
    b = pic.body
    b.append(ell(48, 88, 22, 5, "#2f5e1c", extra=' opacity="0.22"'))
    b.append(path("M40 12 L56 12 L56 26 C56 30 72 34 72 50 L72 78 C72 86 66 88 48 88 C30 88 24 86 24 78 L24 50 "
                  "C24 34 40 30 40 26 Z", pic.lin("#ffe066", "#d48a12"), "#9a5f0b", 3.5))
    b.append(path("M24 52 C34 56 62 56 72 52 L72 70 C62 74 34 74 24 70 Z", "#fff7e2", "#9a5f0b", 2.5))
    b.append(path("M51 54 L42 65 L48 65 L45 74 L55 61 L49 61 L52 54 Z", "#f59a23", "#8a4a08", 2))
    b.append(rect_path(37, 4, 22, 11, 3, pic.lin("#e86a5a", "#a23428"), "#7a2620", 3))
    b.append(path("M30 46 C30 40 34 36 38 34", "none", "#fff6c2", 3.5, ' opacity="0.9"'))
    b.append(path("M29 76 L29 80", "none", "#fff6c2", 3, ' opacity="0.6"'))
    b += sparkle(70, 22, 8)
    b += sparkle(22, 28, 5)
    return pic.save("tool_fertiliser2", 96, 96,
                    "Growth tonic, the strong fertiliser: a round golden bottle with a red cap and a lightning label, "
                    "sparkles; centre about (48,48).")


def rect_path(x, y, w, h, r, fill, stroke, sw):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (f(x), f(y), f(w), f(h), f(r),
                                                                      attrs(fill, stroke, sw))


def can(pic, body_top, body_bot, body_mid, line_col, big):
    b = []
    if big:
        # a tall can with a rose (sprinkler head) on a long spout, handle over the top
        b.append(path("M70 40 L83 20", "none", line_col, 9))
        b.append(path("M70 40 L83 20", "none", body_mid, 5))
        b.append(path("M77 18 L88 12 L90 25 L83 27 Z", pic.lin(body_top, body_mid), line_col, 3))
        for dx, dy in ((-2, -7), (2, -9), (5, -5)):
            b.append(circ(85 + dx, 15 + dy, 1.8, "#8fd6f6", "#1d5f9c", 1))
        b.append(path("M26 32 C26 12 62 12 62 32", "none", line_col, 9))
        b.append(path("M26 32 C26 12 62 12 62 32", "none", body_mid, 4.5))
        b.append(path("M18 34 L70 34 L72 82 C72 88 16 88 16 82 Z", pic.lin(body_top, body_bot), line_col, 3.5))
        b.append(ell(44, 34, 26, 5, light(body_top, 0.3), line_col, 3))
        b.append(path("M17 60 L71 60", "none", line_col, 2.5))
        b.append(path("M24 42 L24 54", "none", "#ffffff", 3.5, ' opacity="0.7"'))
    else:
        b.append(path("M66 58 L86 34", "none", line_col, 8))
        b.append(path("M66 58 L86 34", "none", body_mid, 4))
        b.append(ell(87, 32, 5, 3.5, body_top, line_col, 2.5, ''))
        b.append(path("M26 46 C20 30 56 26 58 46", "none", line_col, 8))
        b.append(path("M26 46 C20 30 56 26 58 46", "none", body_mid, 4))
        b.append(path("M16 48 C16 42 68 42 68 48 L66 80 C66 86 18 86 18 80 Z", pic.lin(body_top, body_bot), line_col,
                      3.5))
        b.append(ell(42, 48, 26, 5, light(body_top, 0.3), line_col, 3))
        b.append(path("M23 56 L24 72", "none", "#ffffff", 3.5, ' opacity="0.7"'))
    return b


def tool_water1():
    pic = Pic()
    pic.body.append(ell(44, 86, 30, 5, "#2f5e1c", extra=' opacity="0.22"'))
    pic.body += can(pic, "#8fd6f6", "#3f8cc4", "#5ec3ec", "#1d5f9c", False)
    for x, y in ((88, 44), (92, 52), (84, 50)):
        pic.body.append(path("M%d %d q-2.5 4 0 5.5 q2.5 -1.5 0 -5.5 Z" % (x, y), "#d4f1fd", "#1d5f9c", 1.4))
    return pic.save("tool_water1", 96, 96, "Water, the plain supply: a small blue watering can; centre about (48,48).")


def tool_water2():
    pic = Pic()
    pic.body.append(ell(44, 88, 32, 5, "#2f5e1c", extra=' opacity="0.22"'))
    pic.body += can(pic, "#9be374", "#3e9526", "#6cc94a", "#2d6e1b", True)
    for x, y in ((80, 32), (88, 36), (73, 28)):
        pic.body.append(path("M%d %d q-2.5 4 0 5.5 q2.5 -1.5 0 -5.5 Z" % (x, y), "#d4f1fd", "#1d5f9c", 1.4))
    pic.body.append(circ(44, 72, 7, "#fff7e2", "#2d6e1b", 2))
    pic.body.append(path("M44 67 q-4 5 0 8 q4 -3 0 -8 Z", "#5ec3ec", "#1d5f9c", 1.3))
    return pic.save("tool_water2", 96, 96,
                    "Water, the strong supply: a big green watering can with a sprinkler rose on a long spout; "
                    "centre about (48,48).")


# --- main ------------------------------------------------------------------------------------------

def main():
    sizes = {}
    for slug in SLUGS:
        fam = FAMILY[slug]
        d2, d3, lay2, lay3, ripe = CROPS[slug]
        name = "crop_%s" % slug
        sizes[name + "_1"] = write_crop(name + "_1", "%s, first stage: %s on the ridges of plot_soil." % (
            slug.capitalize(), FAMILY_TEXT[fam]), spots(3, 3), STAGE1[fam])
        sizes[name + "_2"] = write_crop(name + "_2", "%s, second stage: young plants." % slug.capitalize(),
                                        spots(*lay2), d2, SCALE2)
        sizes[name + "_3"] = write_crop(name + "_3", "%s, ripe: %s." % (slug.capitalize(), ripe), spots(*lay3), d3,
                                        SCALE3.get(slug, SCALE3_DEFAULT))
    sizes["crop_clover_4"] = write_crop(
        "crop_clover_4", "Clover after a bee visit: ripe clover showing four-leaf clovers with a golden sparkle.",
        spots(3, 3), lambda p, r, k: clover_3(p, r, k, four=True), SCALE3_DEFAULT)
    for tool in (tool_fertiliser1, tool_fertiliser2, tool_water1, tool_water2):
        tool()
    for name, (h, size) in sorted(sizes.items()):
        print("%-22s 200 x %-4d %6d bytes" % (name, h, size))


if __name__ == "__main__":
    main()
