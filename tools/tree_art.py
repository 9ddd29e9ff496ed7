#!/usr/bin/env python3
"""Draws the fruit trees' three stages as SVG files in content/art/.

For each tree of DataCayLauNam.json this writes tree_<slug>_1.svg (a young tree on a stake, a
small crown of its own shape), tree_<slug>_2.svg (the full crown in blossom, flowers of the kind's
colour) and tree_<slug>_3.svg (the full crown hung with large ripe fruit, outlined so they read
from across the farm). The coconut is a palm with its own fronds at every stage.

All three stages share one canvas, 200 x 280 with the one-cell ground diamond in the bottom 100
units (ground centre (100, 230)), so the tree stands on the same spot whichever stage it shows.

Run by hand from the repository root:  python3 tools/tree_art.py [output dir]
Standard library only; the output is deterministic.
"""

import math
import os
import random
import sys

OUT_DIR = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "art")

W, H = 200, 280
GX, GY = 100, 230  # the ground's centre

LEAF_HI, LEAF_LIGHT, LEAF_MID, LEAF_DARK, LEAF_LINE = "#b6e983", "#7acb47", "#5aae37", "#3f8a2a", "#35761f"
BARK, BARK_DARK, BARK_LINE, BARK_HI = "#a56b3a", "#87542c", "#5e3a1e", "#c48652"
SHADOW = "#2f5e1c"


def _rgb(c):
    return [int(c[i:i + 2], 16) for i in (1, 3, 5)]


def mix(c, other, t):
    a, b = _rgb(c), _rgb(other)
    return "#%02x%02x%02x" % tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def dark(c, t=0.45):
    return mix(c, "#000000", t)


def light(c, t=0.45):
    return mix(c, "#ffffff", t)


def f(v):
    s = ("%.1f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


# Each kind: crown shape, leaf greens, blossom colour, fruit (colour, shape, size).
KINDS = {
    "apple": dict(crown="round", leaf=("#62b83f", "#4c9c31", LEAF_LINE), flower="#fbe3ec",
                  fruit="#e8433a", shape="apple", r=11),
    "orange": dict(crown="round", leaf=("#4fa83a", "#3b8a2c", "#2c6a1f"), flower="#ffffff",
                   fruit="#f7931e", shape="round", r=11),
    "lemon": dict(crown="oval", leaf=("#6cbd45", "#529e33", LEAF_LINE), flower="#fffbe8",
                  fruit="#f6dc2a", shape="lemon", r=11),
    "cherry": dict(crown="wide", leaf=("#5fb43c", "#489a2f", LEAF_LINE), flower="#f9b8d0",
                   fruit="#c2183a", shape="cherry", r=8),
    "peach": dict(crown="round", leaf=("#72c04a", "#58a436", LEAF_LINE), flower="#f48fb1",
                  fruit="#f9a77e", shape="peach", r=12),
    "pear": dict(crown="tall", leaf=("#66b843", "#4f9c32", LEAF_LINE), flower="#ffffff",
                 fruit="#c3d43a", shape="pear", r=11),
    "mango": dict(crown="dome", leaf=("#3f9a3a", "#2f7f2e", "#235f22"), flower="#f3e6a0",
                  fruit="#ffa630", shape="mango", r=12),
    "coconut": dict(crown="palm", leaf=("#6cbf4a", "#4f9e36", "#35761f"), flower="#f6e27a",
                    fruit="#8a5a34", shape="coconut", r=13),
}
SLUGS = ["apple", "orange", "lemon", "cherry", "peach", "pear", "mango", "coconut"]


# --- shapes ----------------------------------------------------------------------------------------

def circles(kind, scale, cy0):
    """The crown as circles (x, y, r) around (GX, cy0), scaled."""
    shapes = {
        "round": [(0, -38, 44), (-36, -12, 31), (36, -12, 31), (-18, 14, 30), (18, 14, 30), (-30, -44, 23),
                  (30, -42, 23)],
        "oval": [(0, -48, 36), (-28, -20, 29), (28, -20, 29), (-18, 10, 28), (18, 10, 28), (0, -74, 24),
                 (0, -14, 34)],
        "wide": [(0, -32, 38), (-44, -8, 30), (44, -8, 30), (-22, 14, 30), (22, 14, 30), (-32, -36, 24),
                 (32, -36, 24)],
        "tall": [(0, -58, 32), (0, -86, 22), (-26, -30, 28), (26, -30, 28), (-16, 4, 27), (16, 4, 27),
                 (0, -22, 32)],
        "dome": [(0, -30, 42), (-46, -4, 28), (46, -4, 28), (-24, 14, 30), (24, 14, 30), (-28, -40, 26),
                 (28, -40, 26), (0, -60, 26)],
    }
    return [(GX + x * scale, cy0 + y * scale, r * scale) for x, y, r in shapes[kind]]


def inside(pt, cs, margin):
    return any(math.hypot(pt[0] - x, pt[1] - y) < r - margin for x, y, r in cs)


def spread(cs, n, margin, gap, seed):
    """n points inside the crown, at least `gap` apart, deterministic."""
    rnd = random.Random(seed)
    xs = [x - r for x, y, r in cs] + [x + r for x, y, r in cs]
    ys = [y - r for x, y, r in cs] + [y + r for x, y, r in cs]
    pts = []
    for _ in range(4000):
        p = (rnd.uniform(min(xs), max(xs)), rnd.uniform(min(ys), max(ys)))
        if inside(p, cs, margin) and all(math.hypot(p[0] - q[0], p[1] - q[1]) >= gap for q in pts):
            pts.append(p)
            if len(pts) == n:
                break
    return sorted(pts, key=lambda p: p[1])


def shadow(rx):
    return '<ellipse cx="%d" cy="%d" rx="%s" ry="%s" fill="%s" opacity="0.25"/>' % (GX, GY + 4, f(rx), f(rx * 0.35),
                                                                                  SHADOW)


def trunk(top, width, lean=0.0):
    """A trunk from the ground to y = top, `width` wide at the foot."""
    w2, t2 = width / 2, width * 0.38
    b = GY + 6
    d = "M%s %s C%s %s %s %s %s %s L%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(GX - w2), f(b), f(GX - t2 + lean), f(b - 20), f(GX - t2 + lean), f(top + 20), f(GX - t2 + lean), f(top),
        f(GX + t2 + lean), f(top), f(GX + t2 + lean), f(top + 20), f(GX + t2 + lean), f(b - 20), f(GX + w2), f(b),
        f(GX + w2 * 0.4), f(b + 5), f(GX - w2 * 0.4), f(b + 5), f(GX - w2), f(b))
    out = ['<path d="%s" fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>' % (d, BARK, BARK_LINE)]
    out.append('<path d="M%s %s C%s %s %s %s %s %s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"'
               ' opacity="0.8"/>' % (f(GX + t2 * 0.4 + lean), f(top + 6), f(GX + t2 * 0.5 + lean), f(top + 30),
                                     f(GX + w2 * 0.5), f(b - 20), f(GX + w2 * 0.55), f(b - 3), BARK_DARK,
                                     f(max(2.5, width * 0.18))))
    out.append('<path d="M%s %s C%s %s %s %s %s %s" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>'
               % (f(GX - t2 * 0.5 + lean), f(top + 10), f(GX - t2 * 0.5 + lean), f(top + 26), f(GX - w2 * 0.45),
                  f(b - 22), f(GX - w2 * 0.5), f(b - 8), BARK_HI))
    return out


def crown(cs, leaf):
    mid, low, line = leaf
    out = ['<g fill="none" stroke="%s" stroke-width="7">' % line]
    out += ['  <circle cx="%s" cy="%s" r="%s"/>' % (f(x), f(y), f(r)) for x, y, r in cs]
    out.append('</g>')
    out.append('<g fill="%s">' % low)
    out += ['  <circle cx="%s" cy="%s" r="%s"/>' % (f(x), f(y), f(r)) for x, y, r in cs]
    out.append('</g>')
    out.append('<g fill="%s">' % mid)
    out += ['  <circle cx="%s" cy="%s" r="%s"/>' % (f(x - r * 0.05), f(y - r * 0.1), f(r * 0.9)) for x, y, r in cs]
    out.append('</g>')
    # The light from the top left: pale caps on the upper-left circles.
    hi = light(mid, 0.35)
    top = sorted(cs, key=lambda c: c[1] - c[2])[:3]
    out.append('<g fill="%s" opacity="0.85">' % hi)
    out += ['  <ellipse cx="%s" cy="%s" rx="%s" ry="%s"/>' % (f(x - r * 0.3), f(y - r * 0.45), f(r * 0.45), f(r * 0.25))
            for x, y, r in top]
    out.append('</g>')
    return out


def flower(x, y, r, col):
    petals = []
    for k in range(5):
        a = math.radians(-90 + k * 72)
        petals.append('<circle cx="%s" cy="%s" r="%s"/>' % (f(x + math.cos(a) * r * 0.62), f(y + math.sin(a) * r * 0.62),
                                                          f(r * 0.52)))
    return ['<g fill="%s" stroke="%s" stroke-width="1.6">' % (col, dark(col, 0.35)), *['  ' + p for p in petals],
            '</g>', '<circle cx="%s" cy="%s" r="%s" fill="#ffd23f" stroke="#c88a10" stroke-width="1.2"/>' %
            (f(x), f(y), f(r * 0.3))]


def fruit(shape, x, y, r, col):
    line = dark(col, 0.42)
    hi = light(col, 0.55)
    out = []
    if shape in ("apple", "round", "peach"):
        out.append('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round"/>' %
                   (f(x), f(y - r * 0.8), f(x + 1), f(y - r * 1.25), f(x + r * 0.35), f(y - r * 1.35), BARK_LINE))
        if shape == "apple":
            d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
                f(x), f(y - r * 0.7), f(x + r * 0.5), f(y - r * 1.15), f(x + r * 1.15), f(y - r * 0.6), f(x + r),
                f(y + r * 0.2), f(x + r * 0.9), f(y + r * 0.9), f(x + r * 0.3), f(y + r * 1.05), f(x), f(y + r * 0.85),
                f(x - r * 0.3), f(y + r * 1.05), f(x - r * 0.9), f(y + r * 0.9), f(x - r), f(y + r * 0.2), f(x - r * 1.15),
                f(y - r * 0.6), f(x - r * 0.5), f(y - r * 1.15), f(x), f(y - r * 0.7))
            out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (d, col, line))
        else:
            out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="2.5"/>' % (f(x), f(y), f(r), col,
                                                                                                  line))
        if shape == "peach":
            out.append('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="1.8" stroke-linecap="round"/>'
                       % (f(x - r * 0.1), f(y - r * 0.85), f(x - r * 0.5), f(y), f(x - r * 0.05), f(y + r * 0.85), line))
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ef5f5f" opacity="0.55"/>' %
                       (f(x + r * 0.35), f(y + r * 0.2), f(r * 0.45), f(r * 0.55)))
        if shape == "round":
            out.append('<circle cx="%s" cy="%s" r="1.6" fill="%s"/>' % (f(x + r * 0.1), f(y - r * 0.75), LEAF_DARK))
    elif shape == "lemon":
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="2.5"/>' %
                   (f(x), f(y), f(r * 1.1), f(r * 0.82), col, line))
        out.append('<path d="M%s %s l%s 0 M%s %s l%s 0" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>' %
                   (f(x - r * 1.1), f(y), f(-r * 0.25), f(x + r * 1.1), f(y), f(r * 0.25), line))
    elif shape == "cherry":
        # A pair on one forked stem.
        ax, bx, by = x - r * 0.9, x + r * 0.9, y + r * 0.5
        out.append('<path d="M%s %s Q%s %s %s %s M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="2.2"'
                   ' stroke-linecap="round"/>' % (f(ax), f(by - r), f(x - r * 0.4), f(y - r * 1.6), f(x + r * 0.2),
                                                 f(y - r * 2.1), f(bx), f(by - r), f(x + r * 0.5), f(y - r * 1.4),
                                                 f(x + r * 0.2), f(y - r * 2.1), "#4a6b1f"))
        for cx in (ax, bx):
            out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="2.3"/>' % (f(cx), f(by), f(r),
                                                                                                  col, line))
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(cx - r * 0.35), f(by - r * 0.35),
                                                                                f(r * 0.3), f(r * 0.22), hi))
        return out
    elif shape == "pear":
        d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(x), f(y - r * 1.3), f(x + r * 0.5), f(y - r * 1.3), f(x + r * 0.45), f(y - r * 0.4), f(x + r * 0.85),
            f(y + r * 0.2), f(x + r * 1.25), f(y + r * 0.8), f(x + r * 0.7), f(y + r * 1.3), f(x), f(y + r * 1.25),
            f(x - r * 0.7), f(y + r * 1.3), f(x - r * 1.25), f(y + r * 0.8), f(x - r * 0.85), f(y + r * 0.2),
            f(x - r * 0.45), f(y - r * 0.4), f(x - r * 0.5), f(y - r * 1.3), f(x), f(y - r * 1.3))
        out.append('<path d="M%s %s l1 %s" stroke="%s" stroke-width="2.2" stroke-linecap="round"/>' %
                   (f(x), f(y - r * 1.3), f(-r * 0.45), BARK_LINE))
        out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (d, col, line))
    elif shape == "mango":
        # Hanging on a long stalk, tilted.
        out.append('<path d="M%s %s L%s %s" stroke="%s" stroke-width="2.2" stroke-linecap="round"/>' %
                   (f(x - r * 0.2), f(y - r * 1.1), f(x - r * 0.4), f(y - r * 2.0), "#4a6b1f"))
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="2.5"'
                   ' transform="rotate(-18 %s %s)"/>' % (f(x), f(y), f(r * 0.8), f(r * 1.15), col, line, f(x), f(y)))
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#e8503a" opacity="0.6" transform="rotate(-18 %s %s)"/>'
                   % (f(x + r * 0.25), f(y - r * 0.35), f(r * 0.45), f(r * 0.6), f(x), f(y)))
    elif shape == "coconut":
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="2.8"/>' % (f(x), f(y), f(r), col,
                                                                                              dark(col, 0.5)))
        out.append('<g fill="%s"><circle cx="%s" cy="%s" r="2"/><circle cx="%s" cy="%s" r="2"/><circle cx="%s" cy="%s"'
                   ' r="2"/></g>' % (dark(col, 0.55), f(x - 3), f(y + 2), f(x + 3), f(y + 2), f(x), f(y + 6)))
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(x - r * 0.38), f(y - r * 0.3), f(r * 0.3),
                                                                        f(r * 0.2), hi))
    return out


# --- the palm --------------------------------------------------------------------------------------

def frond(x, y, ang, ln, leaf):
    """A palm frond from (x, y) at angle `ang` (degrees, 0 = right), drooping at its tip."""
    mid, low, line = leaf
    a = math.radians(ang)
    tx, ty = x + math.cos(a) * ln, y + math.sin(a) * ln + ln * 0.35
    cx, cy = x + math.cos(a) * ln * 0.55, y + math.sin(a) * ln * 0.55 - ln * 0.12
    nx, ny = -math.sin(a), math.cos(a)
    w = ln * 0.2
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(x), f(y), f(cx - nx * w), f(cy - ny * w), f(tx), f(ty),
                                               f(cx + nx * w * 0.6), f(cy + ny * w * 0.6), f(x), f(y))
    return ['<path d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (d, mid, line),
            '<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"/>' %
            (f(x), f(y), f(cx), f(cy), f(tx), f(ty), low)]


def palm(stage, k):
    leaf = k["leaf"]
    out = [shadow(40 if stage == 1 else 52)]
    top = GY - (70 if stage == 1 else 150)
    lean = 6 if stage == 1 else 14
    # The ringed trunk, leaning a little.
    w = 16 if stage == 1 else 26
    out += trunk(top, w, lean)
    for i in range(1, 7 if stage > 1 else 4):
        yy = GY - i * (GY - top) / (7 if stage > 1 else 4)
        t = (GY - yy) / (GY - top)
        out.append('<path d="M%s %s q%s 4 %s 0" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round"/>' % (
            f(GX - w * 0.35 + lean * t), f(yy), f(w * 0.35), f(w * 0.7), BARK_DARK))
    hx, hy = GX + lean, top
    ln = 46 if stage == 1 else 78
    back = [200, 235, 305, 340]
    front = [165, 15, 120, 60, 260, 280]
    for a in back:
        out += frond(hx, hy, a, ln * 0.85, (dark(leaf[0], 0.12), leaf[1], leaf[2]))
    if stage == 2:
        # Flower spikes hanging under the fronds, and a few small green nuts.
        for dx in (-12, 10):
            out.append('<path d="M%s %s q%s 14 %s 26" fill="none" stroke="#d9b23a" stroke-width="4" stroke-linecap="round"/>'
                       % (f(hx + dx * 0.3), f(hy + 4), f(dx * 0.5), f(dx)))
            for j in range(4):
                out.append('<circle cx="%s" cy="%s" r="3" fill="%s" stroke="#b08a1c" stroke-width="1.2"/>' % (
                    f(hx + dx * (0.4 + j * 0.18)), f(hy + 10 + j * 6), k["flower"]))
        for dx in (-6, 6):
            out.append('<circle cx="%s" cy="%s" r="6" fill="#8fc04a" stroke="#4f7a22" stroke-width="2"/>' % (f(hx + dx),
                                                                                                      f(hy + 10)))
    for a in front:
        out += frond(hx, hy, a, ln, leaf)
    out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="2.5"/>' % (f(hx), f(hy), f(ln * 0.09),
                                                                                          leaf[1], leaf[2]))
    if stage == 3:
        # The nuts hang in front of the fronds, under the crown, where they read from afar.
        for dx, dy in ((-15, 12), (15, 12), (0, 24), (0, 4)):
            out += fruit("coconut", hx + dx, hy + dy, k["r"], k["fruit"])
    return out


# --- a tree ----------------------------------------------------------------------------------------

def young(k, seed):
    scale = 0.52
    cy0 = GY - 96
    cs = circles(k["crown"], scale, cy0)
    out = [shadow(34)]
    # The stake the sapling is tied to.
    out.append('<path d="M%s %s L%s %s" stroke="#6e4322" stroke-width="8" stroke-linecap="round"/>' % (f(GX + 16), f(GY + 4),
                                                                                                   f(GX + 18), f(cy0 + 6)))
    out.append('<path d="M%s %s L%s %s" stroke="#cf9354" stroke-width="3.5" stroke-linecap="round"/>' %
               (f(GX + 16), f(GY + 4), f(GX + 18), f(cy0 + 6)))
    out += trunk(cy0 + 10, 12)
    out.append('<path d="M%s %s L%s %s" stroke="#e8d2a2" stroke-width="3" stroke-linecap="round"/>' %
               (f(GX - 3), f(GY - 40), f(GX + 18), f(GY - 42)))
    out += crown(cs, k["leaf"])
    # A few new leaves at the crown's edge.
    for x, y in spread(cs, 4, 4, 14, seed):
        out.append('<ellipse cx="%s" cy="%s" rx="5" ry="3" fill="%s" transform="rotate(-30 %s %s)"/>' % (
            f(x), f(y), LEAF_HI, f(x), f(y)))
    return out


def grown(k, stage, seed):
    cy0 = GY - 126
    cs = circles(k["crown"], 1.0, cy0)
    out = [shadow(54)]
    out += trunk(cy0 + 24, 26)
    out += crown(cs, k["leaf"])
    if stage == 2:
        for x, y in spread(cs, 14, 8, 17, seed):
            out += flower(x, y, 7.5, k["flower"])
    else:
        # Large fruit, well inside the crown, eight or nine of them: a ripe tree reads at a glance.
        gap = k["r"] * (3.4 if k["shape"] == "cherry" else 2.3)
        n = 7 if k["shape"] == "cherry" else 9
        for x, y in spread(cs, n, k["r"] + 2, gap, seed):
            out += fruit(k["shape"], x, y, k["r"], k["fruit"])
    return out


def save(name, body, comment):
    svg = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H),
           '  <!-- %s One cell; ground diamond y %d..%d, centre (%d,%d). Drawn by tools/tree_art.py. -->' % (
               comment, GY - 50, GY + 50, GX, GY)]
    svg += ['  ' + line for line in body]
    svg.append('</svg>')
    with open(os.path.join(OUT_DIR, name + ".svg"), "w") as out:
        out.write("\n".join(svg) + "\n")


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for i, slug in enumerate(SLUGS):
        k = KINDS[slug]
        seed = 11 + i * 7
        if k["crown"] == "palm":
            stages = [palm(1, k), palm(2, k), palm(3, k)]
        else:
            stages = [young(k, seed), grown(k, 2, seed), grown(k, 3, seed + 1)]
        what = ["Young %s tree: a sapling with a small crown." % slug,
                "%s tree in blossom." % slug.capitalize(),
                "%s tree with ripe fruit." % slug.capitalize()]
        for s in range(3):
            save("tree_%s_%d" % (slug, s + 1), stages[s], what[s])


if __name__ == "__main__":
    main()
