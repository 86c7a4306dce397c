#!/usr/bin/env python3
"""Writes the room dressing of the seven chapters: each chapter's look, so that a glance at a
room tells where the player is.

    assets/sprites/dressing/chN.sprite   floor, door pieces, torch, wall and floor pictures,
                                         furnishings, odd objects and the start room's rug
    assets/sprites/dressing/door.sprite  the sealed door pieces, in light greys for tinting
    assets/anims/torch_N.json            the torch flicker (flame frames and its light pool;
                                         torch_N_unlit without the pool)
    assets/templates/dressing/...        the templates the room scenes' dressing places

Run from the repository root: python3 tools/make_dressing_assets.py
(then tools/make_room_scenes.py, which puts the dressing components into the room scenes).

Every chapter has its own colours, given as file keys of its sprite file, and its own floor
pattern; the pictures share their shapes and take the chapter's colours. The same seed gives
the same art: nothing here is drawn at random without a fixed seed.
"""
import json
import os
import random

CHAPTERS = 7
TILE = 16

# Per chapter: name, floor pattern, colour keys. Keys 0-4 are the floor (mortar, base, light,
# highlight, accent), 5-7 the flame (outer, middle, core), 8-9 and A the cloth (dark, light,
# emblem), X and C the chapter's wood or metal (dark, light), D and E its stone details,
# F the glow colour of the torch's light (written as the light's tint, not a key).
THEMES = [
    ("crypt", "flag", {"0": "#1d1a26", "1": "#3b3a4e", "2": "#46465c", "3": "#5b5d75", "4": "#6f6a58",
                       "5": "#b3401f", "6": "#ef8a2a", "7": "#ffe07a", "8": "#5c1620", "9": "#9a2430",
                       "A": "#e0b040", "X": "#3a2a22", "C": "#6a4a34", "D": "#d8d0bc", "E": "#948c7c"},
     "#ff9a3c", (0.85, 0.42, 0.32)),
    ("sewer", "cobble", {"0": "#1c2822", "1": "#2f4038", "2": "#3b5045", "3": "#52695a", "4": "#5f8a3a",
                         "5": "#2c7a2a", "6": "#68c43c", "7": "#d6ff8a", "8": "#2a3a1a", "9": "#4e6a2c",
                         "A": "#c8d070", "X": "#3a3022", "C": "#6a5a3a", "D": "#c8d0b0", "E": "#7a8a6a"},
     "#8cff5a", (0.45, 0.65, 0.4)),
    ("temple", "brick", {"0": "#5a3e22", "1": "#a67c4a", "2": "#b98e58", "3": "#d8b27a", "4": "#6f9ab0",
                         "5": "#c85a18", "6": "#ffae3a", "7": "#fff2b0", "8": "#1a3a6a", "9": "#2f62a8",
                         "A": "#f2cf57", "X": "#6a4420", "C": "#a8743a", "D": "#f0e2c0", "E": "#b8a07a"},
     "#ffc060", (0.35, 0.5, 0.85)),
    ("ice", "ice", {"0": "#3c5a78", "1": "#8fb8d8", "2": "#a8cce6", "3": "#e4f4ff", "4": "#6a8cc0",
                    "5": "#2a5ad0", "6": "#5aa8ff", "7": "#e0f8ff", "8": "#27477a", "9": "#d8ecff",
                    "A": "#5a9cff", "X": "#4a6a8a", "C": "#9ac0e0", "D": "#f4fcff", "E": "#9ab8d0"},
     "#7ac8ff", (0.7, 0.9, 1.0)),
    ("forge", "basalt", {"0": "#0e0a0c", "1": "#2a2226", "2": "#352b2e", "3": "#4a3c3e", "4": "#e8561c",
                         "5": "#b01a10", "6": "#ff5a1a", "7": "#ffd050", "8": "#1a1414", "9": "#3a2a2a",
                         "A": "#ff7a20", "X": "#2a2a30", "C": "#5a5a66", "D": "#c8b8a8", "E": "#7a6a62"},
     "#ff5020", (0.95, 0.45, 0.15)),
    ("grotto", "earth", {"0": "#1c1026", "1": "#3a2450", "2": "#46305e", "3": "#5e4478", "4": "#4ae0c8",
                         "5": "#7a2ac8", "6": "#c070ff", "7": "#f4d8ff", "8": "#2a1040", "9": "#6a2a8a",
                         "A": "#4ae0c8", "X": "#3a2a2a", "C": "#7a5a4a", "D": "#e8d0f0", "E": "#9a7aa8"},
     "#c878ff", (0.7, 0.5, 0.95)),
    ("palace", "checker", {"0": "#0c0608", "1": "#44121c", "2": "#1c1216", "3": "#621c28", "4": "#a8823a",
                           "5": "#c89a20", "6": "#ffe070", "7": "#ffffff", "8": "#101010", "9": "#7a0e1a",
                           "A": "#f2cf57", "X": "#2a1a12", "C": "#8a6a2a", "D": "#f0e8d8", "E": "#a89878"},
     "#ffe07a", (0.95, 0.78, 0.3)),
]

# Wall tint per chapter, for the room's wall strips (multiplied into the stone's greys).
WALL_TINTS = [(1.0, 1.0, 1.0), (0.78, 0.95, 0.8), (1.0, 0.86, 0.68), (0.82, 0.95, 1.0),
              (0.62, 0.5, 0.5), (0.88, 0.72, 1.0), (0.62, 0.46, 0.5)]


class Pic:
    """A character grid, row 0 at the top."""

    def __init__(self, w, h, fill="."):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if c and 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < self.w and 0 <= y < self.h else "."

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(self.h):
            for x in range(self.w):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                    self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def paste(self, rows, x0, y0):
        for y, row in enumerate(rows):
            for x, c in enumerate(row):
                if c != ".":
                    self.set(x0 + x, y0 + y, c)

    def outline(self, c="k"):
        """A dark rim around everything drawn, so small pictures read on any floor."""
        edge = [(x, y) for y in range(self.h) for x in range(self.w) if self.px[y][x] == "." and any(
            self.get(x + dx, y + dy) not in (".", c) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
        for x, y in edge:
            self.set(x, y, c)
        return self

    def rows(self):
        return ["".join(r) for r in self.px]


# ---- floors ---------------------------------------------------------------------------------

def floor_tile(style, tx, ty, rng):
    """One 16 x 16 floor tile at tile (tx, ty) of the room (the lower-left inner tile is (-8, -4))."""
    t = Pic(TILE, TILE, "1")
    if style == "flag":  # worn flagstones, each slab its own shade, a crack now and then
        t.rect(0, 0, 15, 15, "2" if (tx * 3 + ty * 5) % 4 == 0 else "1")
        t.rect(0, 15, 15, 15, "0")
        t.rect(15, 0, 15, 15, "0")
        t.rect(0, 0, 14, 0, "3")
        for _ in range(5):
            t.set(rng.randrange(1, 14), rng.randrange(1, 14), rng.choice("23"))
        if rng.random() < 0.18:
            x, y = rng.randrange(3, 12), rng.randrange(2, 6)
            for _ in range(8):
                t.set(x, y, "0")
                x += rng.choice((-1, 0, 1))
                y += 1
        if rng.random() < 0.1:
            t.rect(1, 12, 4, 14, "4")
    elif style == "cobble":  # rounded cobbles of uneven size in mortar, moss in the joints
        t.rect(0, 0, 15, 15, "0")
        for cy in (4, 12):
            for cx in (4, 12):
                x, y = cx + rng.choice((-1, 0, 0, 1)) - 0.5, cy + rng.choice((-1, 0, 0, 1)) - 0.5
                t.ellipse(x, y, rng.uniform(3.1, 3.9), rng.uniform(2.9, 3.7), rng.choice("1122"))
                t.set(int(x) - 2, int(y) - 2, "3")
                t.set(int(x) - 1, int(y) - 3, "3")
                t.set(int(x) + 2, int(y) + 2, "0")
        for _ in range(rng.randrange(0, 6)):
            x, y = rng.randrange(16), rng.randrange(16)
            if t.get(x, y) == "0":
                t.set(x, y, "4")
                t.set(x + 1, y, "4")
    elif style == "brick":  # sandstone in running bond, lit top edges
        for row in range(2):
            y0 = row * 8
            shift = 8 if (ty * 2 + row) % 2 else 0
            t.rect(0, y0, 15, y0 + 7, "1")
            t.rect(0, y0, 15, y0, "3")
            t.rect(0, y0 + 7, 15, y0 + 7, "0")
            for x in ((shift + 0) % 16, (shift + 15) % 16):
                t.rect(x, y0, x, y0 + 7, "0" if x == (shift + 15) % 16 else "3")
            for _ in range(3):
                t.set(rng.randrange(16), rng.randrange(y0 + 2, y0 + 6), "2")
        if rng.random() < 0.07:  # now and then an inlaid blue tile with a gold eye
            t.rect(1, 1, 14, 14, "4")
            t.frame(1, 1, 14, 14, "0")
            t.frame(2, 2, 13, 13, "3")
            t.rect(6, 6, 9, 9, "A")
            t.rect(7, 7, 8, 8, "0")
    elif style == "ice":  # glassy slabs with a diagonal shine and hairline cracks
        t.rect(0, 0, 15, 15, "2" if (tx + ty) % 2 else "1")
        t.rect(0, 15, 15, 15, "0")
        t.rect(15, 0, 15, 15, "0")
        if (tx * 5 + ty * 3) % 7 == 0:
            for i in range(6):
                t.set(3 + i, 9 - i, "3")
                t.set(4 + i, 9 - i, "3")
        if rng.random() < 0.3:
            x, y = rng.randrange(2, 13), 1
            while y < 14:
                t.set(x, y, "4")
                x = max(1, min(14, x + rng.choice((-1, 1))))
                y += 1
    elif style == "basalt":  # dark blocks, some seams aglow
        t.rect(0, 0, 15, 15, "2" if (tx * 7 + ty) % 3 else "1")
        t.rect(0, 0, 14, 0, "3")
        glow = (tx * 3 + ty * 7) % 6 == 0
        t.rect(0, 15, 15, 15, "4" if glow else "0")
        t.rect(15, 0, 15, 15, "4" if glow and ty % 2 else "0")
        for _ in range(4):
            t.set(rng.randrange(1, 14), rng.randrange(1, 14), rng.choice("13"))
        if glow and rng.random() < 0.5:
            t.set(rng.randrange(2, 13), 14, "4")
    elif style == "earth":  # packed purple soil in soft patches, glowing spores, a root here and there
        for _ in range(3):
            t.ellipse(rng.randrange(16), rng.randrange(16), rng.uniform(2, 5), rng.uniform(1.5, 3.5), "2")
        for _ in range(4):
            t.set(rng.randrange(16), rng.randrange(16), rng.choice("03"))
        for _ in range(rng.randrange(0, 3)):
            t.set(rng.randrange(16), rng.randrange(16), "4")
        if rng.random() < 0.22:
            x, y = 0, rng.randrange(3, 13)
            while x < 16:
                t.set(x, y, "0")
                x += 1
                y = max(0, min(15, y + rng.choice((-1, 0, 0, 1))))
    elif style == "checker":  # red and black marble, gold where four squares meet
        dark = (tx + ty) % 2 == 0
        t.rect(0, 0, 15, 15, "2" if dark else "1")
        for _ in range(2):  # veins
            x, y = rng.randrange(16), 0
            while y < 16:
                t.set(x, y, "3" if not dark else "0")
                x = (x + rng.choice((0, 1))) % 16
                y += 1
        t.rect(0, 0, 1, 1, "4")
    return t


def floor_rows(style, tiles_wide, tiles_high, tx0, ty0, seed):
    rng = random.Random(seed)
    tiles = {}
    for ty in range(tiles_high):
        for tx in range(tiles_wide):
            tiles[(tx, ty)] = floor_tile(style, tx0 + tx, ty0 + ty, rng).rows()
    rows = []
    for ty in reversed(range(tiles_high)):
        for r in range(TILE):
            rows.append("".join(tiles[(tx, ty)][r] for tx in range(tiles_wide)))
    return rows


# ---- pictures -------------------------------------------------------------------------------

FLAMES = [
    ["...5....", "..565...", "..565...", ".56765..", ".56775..", "56777765", ".567765.", "..5665.."],
    ["....5...", "...55...", "..565...", ".5676...", ".56775..", ".567765.", "56777765", "..5665.."],
    ["..5.....", "..55.5..", ".5665...", ".56765..", "567775..", ".567765.", ".567765.", "..5665.."],
    ["........", "...5....", "..565...", ".56765..", ".567765.", "56777765", ".567765.", "..5665.."],
]


def torch_frames():
    frames = []
    for flame in FLAMES:
        p = Pic(16, 16)
        p.rect(5, 12, 10, 12, "k")  # the bracket on the wall
        p.rect(6, 13, 9, 13, "S")
        p.rect(6, 11, 9, 11, "C")
        p.rect(7, 8, 8, 10, "X")  # the torch's handle
        p.set(7, 8, "C")
        p.paste(flame, 4, 0)
        frames.append(p.outline().rows())
    return frames


def banner(torn):
    p = Pic(12, 20)
    p.rect(0, 0, 11, 1, "C")  # the rod
    p.set(0, 0, "X")
    p.set(11, 0, "X")
    p.rect(1, 2, 10, 16, "9")
    p.rect(1, 2, 1, 16, "8")
    p.rect(10, 2, 10, 16, "8")
    for x in range(1, 11):  # a pointed hem
        for y in range(17, 17 + int(5 - abs(x - 5.5)) // 2):
            p.set(x, y, "9" if 2 < x < 9 else "8")
    p.rect(3, 4, 8, 4, "A")
    p.rect(3, 14, 8, 14, "A")
    for d in range(3):  # the emblem: a diamond, which reads the same on every wall
        p.rect(5 - d, 7 + d, 6 + d, 7 + d, "A")
        p.rect(5 - d, 12 - d, 6 + d, 12 - d, "A")
    p.rect(5, 9, 6, 10, "8")
    if torn:
        for x, y in ((8, 12), (9, 13), (8, 14), (9, 15), (8, 16), (9, 17), (2, 15), (3, 16)):
            p.set(x, y, ".")
            p.set(x + 1, y, ".")
    return p.outline().rows()


def wall_crack():
    p = Pic(16, 16)
    pts = [(3, 1), (5, 4), (4, 7), (7, 9), (6, 12), (8, 15)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        p.line(x0, y0, x1, y1, "k")
    p.line(5, 4, 9, 5, "k")
    p.line(7, 9, 11, 11, "k")
    p.set(10, 5, "d")
    p.set(12, 12, "d")
    return p.rows()


def wall_extra(theme):
    p = Pic(16, 16)
    if theme in ("crypt", "palace"):  # chains hanging from two rings
        for x in (4, 11):
            p.set(x, 1, "S")
            for y in range(2, 14, 2):
                p.set(x, y, "l")
                p.set(x, y + 1, "S")
        p.line(4, 13, 11, 14, "l")
    elif theme == "sewer":  # moss dripping from a joint
        p.rect(2, 0, 13, 2, "4")
        for x, n in ((3, 6), (6, 9), (9, 5), (12, 7)):
            p.rect(x, 2, x, 2 + n, "4")
            p.set(x, 3 + n, "6")
    elif theme == "temple":  # a carved plaque with a sun
        p.rect(2, 2, 13, 13, "E")
        p.frame(2, 2, 13, 13, "0")
        p.ellipse(8, 8, 3, 3, "A")
        for dx, dy in ((0, -5), (0, 4), (-5, 0), (4, 0)):
            p.set(8 + dx, 8 + dy, "A")
    elif theme == "ice":  # icicles along the wall
        for x, n in ((2, 9), (5, 5), (7, 12), (10, 7), (13, 10)):
            for y in range(n):
                p.set(x, y, "D" if y < n - 2 else "9")
                if y < n // 2:
                    p.set(x + 1, y, "9")
    elif theme == "forge":  # a glowing seam in the stone
        pts = [(2, 2), (6, 6), (5, 9), (10, 11), (13, 15)]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            p.line(x0, y0, x1, y1, "6")
            p.line(x0 + 1, y0, x1 + 1, y1, "4")
        p.outline("5")
    else:  # grotto: shelf fungi
        for cx, cy in ((5, 5), (10, 9), (6, 12)):
            p.ellipse(cx, cy, 3.5, 1.8, "6")
            p.rect(cx - 2, cy, cx + 2, cy, "9")
            p.set(cx - 1, cy - 1, "7")
        p.outline()
    return p.rows()


def bones():
    p = Pic(16, 16)
    p.line(3, 11, 12, 5, "D")
    p.line(3, 12, 12, 6, "E")
    for x, y in ((2, 10), (3, 13), (12, 4), (13, 7)):
        p.rect(x, y, x + 1, y + 1, "D")
    p.line(5, 4, 10, 12, "D")
    p.rect(4, 3, 5, 4, "D")
    p.rect(10, 12, 11, 13, "D")
    return p.outline().rows()


def skull():
    p = Pic(16, 16)
    p.ellipse(8, 7, 5, 4.5, "D")
    p.rect(5, 10, 10, 12, "D")
    p.rect(4, 6, 6, 8, "k")
    p.rect(9, 6, 11, 8, "k")
    p.set(7, 9, "k")
    p.set(8, 9, "k")
    for x in (5, 7, 9):
        p.set(x, 12, "E")
    p.rect(5, 3, 8, 3, "W")
    return p.outline().rows()


def floor_crack():
    p = Pic(16, 16)
    pts = [(1, 8), (5, 7), (7, 4), (10, 6), (14, 3)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        p.line(x0, y0, x1, y1, "0")
    p.line(5, 7, 7, 12, "0")
    p.line(10, 6, 12, 10, "0")
    for x, y in ((3, 10), (12, 12), (8, 2)):
        p.set(x, y, "3")
    return p.rows()


def floor_extra(theme):
    p = Pic(16, 16)
    if theme == "crypt":  # a cobweb in the dust
        for i in range(8):
            p.line(8, 8, 8 + round(7 * [1, 1, 0, -1, -1, -1, 0, 1][i]), 8 + round(7 * [0, 1, 1, 1, 0, -1, -1, -1][i]), "E")
        p.frame(5, 5, 11, 11, "E")
        p.frame(3, 3, 13, 13, "E")
    elif theme == "sewer":  # a puddle with a shine
        p.ellipse(8, 9, 7, 4, "0")
        p.ellipse(8, 9, 6, 3, "8")
        p.rect(5, 8, 7, 8, "3")
    elif theme == "temple":  # drifted sand
        p.ellipse(8, 10, 7, 4, "2")
        p.ellipse(8, 11, 5, 2.5, "3")
        p.rect(4, 12, 11, 12, "1")
    elif theme == "ice":  # a frost star
        for dx, dy in ((1, 0), (0, 1), (1, 1), (1, -1)):
            p.line(8 - 6 * dx, 8 - 6 * dy, 8 + 6 * dx, 8 + 6 * dy, "3")
        p.set(8, 8, "D")
    elif theme == "forge":  # a smouldering coal heap
        p.ellipse(8, 9, 6, 4, "1")
        for x, y in ((5, 8), (8, 10), (10, 7), (7, 7), (11, 10)):
            p.set(x, y, "4")
        p.set(8, 9, "7")
        p.outline()
    elif theme == "grotto":  # three glowing toadstools
        for cx, cy, r in ((5, 7, 3), (10, 9, 2.5), (7, 12, 2)):
            p.rect(cx, cy, cx, cy + 2, "D")
            p.ellipse(cx + 0.5, cy, r, r * 0.6, "6")
            p.set(cx, cy - 1, "7")
        p.outline()
    else:  # palace: a dark pool
        p.ellipse(8, 9, 6, 3.5, "9")
        p.ellipse(7, 8, 3, 1.5, "1")
        p.set(13, 5, "9")
        p.set(2, 12, "9")
    return p.rows()


def furnishing(kind):
    """Things that stand in a room's corner, 32 x 32 at most, standing on their lowest rows."""
    if kind == "coffin":
        p = Pic(16, 28)
        p.rect(3, 0, 12, 27, "X")
        p.rect(1, 6, 14, 20, "X")
        p.rect(4, 1, 11, 26, "C")
        p.rect(2, 7, 13, 19, "C")
        p.rect(7, 5, 8, 16, "A")
        p.rect(5, 8, 10, 9, "A")
    elif kind == "table":
        p = Pic(28, 20)
        p.rect(0, 4, 27, 14, "C")
        p.rect(0, 14, 27, 15, "X")
        for x in (1, 25):
            p.rect(x, 15, x + 1, 19, "X")
        for x in (5, 12, 20):  # candles
            p.rect(x, 1, x + 1, 5, "D")
            p.set(x, 0, "6")
        p.rect(14, 8, 18, 11, "E")  # a book
        p.rect(15, 9, 17, 10, "9")
    elif kind == "barrels":
        p = Pic(28, 24)
        for cx, cy in ((8, 13), (20, 15), (13, 6)):
            p.ellipse(cx, cy, 6.5, 6.5, "C")
            p.ellipse(cx, cy, 4.5, 4.5, "X")
            p.ellipse(cx, cy, 2.8, 2.8, "C")
            p.set(cx - 2, cy - 3, "D")
    elif kind == "crates":
        p = Pic(28, 26)
        for x0, y0 in ((0, 10), (13, 12), (5, 0)):
            p.rect(x0, y0, x0 + 13, y0 + 13, "C")
            p.frame(x0, y0, x0 + 13, y0 + 13, "X")
            p.line(x0, y0, x0 + 13, y0 + 13, "X")
            p.rect(x0 + 1, y0 + 1, x0 + 12, y0 + 1, "D")
    elif kind == "urns":
        p = Pic(28, 24)
        for cx, cy, r in ((7, 14, 5), (19, 15, 6), (13, 6, 4)):
            p.ellipse(cx, cy, r, r + 1, "C")
            p.rect(cx - r // 2, cy - r - 2, cx + r // 2, cy - r, "X")
            p.rect(cx - r + 1, cy, cx + r - 1, cy, "A")
            p.set(cx - 2, cy - 2, "D")
    elif kind == "obelisk":
        p = Pic(16, 30)
        p.rect(2, 24, 13, 29, "E")
        p.rect(4, 4, 11, 24, "C")
        for y in range(4):
            p.rect(7 - y, y, 8 + y, y, "A")
        for y in (8, 13, 18):
            p.rect(6, y, 9, y + 1, "X")
    elif kind == "crystals":
        p = Pic(24, 28)
        for x0, h, w in ((3, 18, 5), (9, 26, 6), (16, 14, 5)):
            p.rect(x0, 27 - h + 3, x0 + w - 1, 27, "9")
            for y in range(3):
                p.rect(x0 + y, 27 - h + y, x0 + w - 1 - y, 27 - h + y, "9")
            p.rect(x0 + 1, 27 - h + 3, x0 + 1, 26, "D")
            p.rect(x0 + w - 1, 27 - h + 3, x0 + w - 1, 27, "A")
    elif kind == "anvil":
        p = Pic(28, 22)
        p.rect(2, 2, 22, 7, "C")
        p.rect(22, 3, 26, 5, "C")
        p.rect(8, 8, 16, 14, "X")
        p.rect(4, 15, 20, 19, "X")
        p.rect(3, 2, 21, 2, "D")
        p.rect(5, 20, 9, 21, "4")  # embers at its foot
        p.set(18, 20, "7")
    elif kind == "rack":
        p = Pic(30, 24)
        p.rect(0, 4, 29, 6, "X")
        p.rect(0, 18, 29, 20, "X")
        for x, c in ((4, "C"), (10, "D"), (16, "C"), (22, "D")):
            p.rect(x, 0, x + 1, 22, c)
            p.rect(x - 1, 0, x + 2, 2, "E")
    elif kind == "shrooms":
        p = Pic(30, 30)
        for cx, cy, r in ((9, 12, 8), (22, 18, 6), (15, 24, 4)):
            p.rect(cx - 1, cy, cx + 1, cy + r + 2, "D")
            p.ellipse(cx, cy, r, r * 0.6, "9")
            p.ellipse(cx, cy - 1, r - 1.5, r * 0.4, "6")
            p.set(cx - 2, cy - 2, "7")
            p.set(cx + 2, cy - 1, "7")
    elif kind == "cauldron":
        p = Pic(26, 24)
        p.ellipse(13, 14, 11, 9, "X")
        p.ellipse(13, 9, 10, 3.5, "C")
        p.ellipse(13, 9, 8.5, 2.5, "4")
        p.set(10, 8, "7")
        p.set(15, 9, "D")
        p.rect(3, 22, 6, 23, "X")
        p.rect(20, 22, 23, 23, "X")
    elif kind == "throne":
        p = Pic(24, 30)
        p.rect(4, 0, 19, 20, "9")
        p.frame(4, 0, 19, 20, "A")
        p.rect(2, 16, 21, 27, "C")
        p.rect(5, 17, 18, 24, "9")
        p.rect(2, 27, 4, 29, "C")
        p.rect(19, 27, 21, 29, "C")
        for x in (4, 11, 19):
            p.set(x, 0, "7")
    elif kind == "candelabra":
        p = Pic(20, 28)
        p.rect(9, 6, 10, 25, "A")
        p.rect(5, 25, 14, 27, "C")
        p.line(3, 10, 16, 10, "A")
        for x in (3, 9, 16):
            p.rect(x, 4, x + 1, 9, "D")
            p.set(x, 2, "6")
            p.set(x, 3, "7")
    else:  # bonepile
        p = Pic(26, 20)
        p.ellipse(13, 13, 12, 6, "E")
        for x0, y0, x1, y1 in ((3, 12, 20, 8), (6, 16, 22, 14), (8, 7, 16, 17)):
            p.line(x0, y0, x1, y1, "D")
        p.paste(skull()[2:13], 8, 2)
    return p.outline().rows()


def rug(theme_index):
    """The start room's rug: 4 x 2.5 units in the chapter's cloth, its sign in the middle."""
    p = Pic(64, 40, "8")
    p.frame(0, 0, 63, 39, "0")
    p.frame(2, 2, 61, 37, "9")
    p.frame(3, 3, 60, 36, "A")
    for x in range(7, 58, 5):  # a band of small diamonds along the long edges
        for y0 in (6, 32):
            p.set(x, y0, "9")
            p.rect(x - 1, y0 + 1, x + 1, y0 + 1, "9")
            p.set(x, y0 + 2, "9")
    for x in (2, 61):  # fringes on the short edges
        for y in range(4, 37, 2):
            p.set(x + (-2 if x == 2 else 2), y, "A")
    sign = SIGNS[theme_index]
    for y, row in enumerate(sign):
        for x, c in enumerate(row):
            if c == "#":
                p.rect(32 - len(row) + 2 * x, 20 - len(sign) + 2 * y, 33 - len(row) + 2 * x, 21 - len(sign) + 2 * y, "A")
    return p.rows()


# Each chapter's sign, woven into its start room's rug.
SIGNS = [
    ["..###..", ".#####.", "#.#.#.#", "#######", ".##.##.", "..###..", "..#.#.."],  # skull
    ["...#...", "..###..", ".#####.", "#######", "#######", ".#####.", "..###.."],  # drop
    ["#..#..#", ".#.#.#.", "..###..", "#######", "..###..", ".#.#.#.", "#..#..#"],  # sun
    ["#..#..#", ".#.#.#.", "..###..", "###.###", "..###..", ".#.#.#.", "#..#..#"],  # frost
    ["...#...", "..##...", "..###..", ".####..", ".#####.", "###.###", ".#####."],  # flame
    [".#####.", "#######", "#######", "...#...", "...#...", "..###..", "......."],  # mushroom
    ["#..#..#", "##.#.##", "#######", "#######", ".#####.", ".......", "#######"],  # crown
]

FURNISHINGS = [["coffin", "table", "bonepile"], ["barrels", "crates", "bonepile"], ["urns", "obelisk", "crates"],
               ["crystals", "crates", "barrels"], ["anvil", "rack", "barrels"], ["shrooms", "cauldron", "crystals"],
               ["throne", "candelabra", "bonepile"]]
# The odd objects of a corner: two common ones, then the four rare ones.
ODDS = ["floor_extra", "bones", "skull_pile", "candles", "chest", "relic"]


def odd(kind, theme):
    if kind == "floor_extra":
        return floor_extra(theme)
    if kind == "bones":
        return bones()
    p = Pic(20, 18)
    if kind == "skull_pile":
        p.paste(skull()[2:14], 0, 6)
        p.paste(skull()[2:14], 8, 5)
        p.paste(skull()[2:14], 4, 0)
    elif kind == "candles":
        for x, h in ((3, 8), (8, 12), (13, 6), (16, 9)):
            p.rect(x, 17 - h, x + 1, 17, "D")
            p.set(x, 16 - h, "6")
            p.set(x, 15 - h, "7")
    elif kind == "chest":
        p.rect(1, 4, 18, 16, "C")
        p.rect(1, 4, 18, 8, "X")
        p.rect(1, 8, 18, 8, "A")
        p.rect(8, 7, 11, 11, "A")
        p.set(9, 9, "k")
    else:  # relic: the chapter's sign on a small stand
        p.rect(4, 14, 15, 17, "E")
        p.ellipse(10, 8, 6, 6, "A")
        p.ellipse(10, 8, 4, 4, "9")
        p.set(10, 8, "7")
    return p.outline().rows()


# ---- the door pieces ------------------------------------------------------------------------

def door_rows(width, height):
    """A sealed door in light greys and whites, so that the chapter's colour tints it."""
    p = Pic(width * TILE, height * TILE, "l")
    w, h = p.w, p.h
    p.frame(0, 0, w - 1, h - 1, "k")
    p.frame(1, 1, w - 2, h - 2, "S")
    if width >= height:  # planks across a top or bottom opening
        for x in range(4, w - 2, 5):
            p.rect(x, 2, x, h - 3, "S")
        for y in (4, h - 5):
            p.rect(2, y, w - 3, y + 1, "s")
            for x in (4, w // 2, w - 5):
                p.set(x, y, "W")
        p.rect(w // 2 - 1, h // 2 - 1, w // 2, h // 2, "k")
    else:
        for y in range(4, h - 2, 5):
            p.rect(2, y, w - 3, y, "S")
        for x in (4, w - 5):
            p.rect(x, 2, x + 1, h - 3, "s")
            for y in (4, h // 2, h - 5):
                p.set(x, y, "W")
        p.rect(w // 2 - 1, h // 2 - 1, w // 2, h // 2, "k")
    for y in range(2, h - 2):
        for x in range(2, w - 2):
            if p.get(x, y) == "l" and (x * 7 + y * 3) % 11 == 0:
                p.set(x, y, "W")
    return p.rows()


# ---- files ----------------------------------------------------------------------------------

def sprite_text(name, frames, pivot=None):
    out = ["sprite %s" % name]
    if pivot:
        out.append("pivot %s %s" % pivot)
    for f in frames:
        out.append("frame")
        out.extend(f)
        out.append("")
    return out


def write_sprites(index):
    name, style, keys, _glow, _door = THEMES[index]
    n = index + 1
    lines = ["# Chapter %d (%s): its floor, torch, wall and floor pictures, furnishings and rug." % (n, name),
             "# Generated by tools/make_dressing_assets.py; edit the tool, not this.", "ppu 16"]
    lines += ["color %s %s" % (k, v) for k, v in sorted(keys.items())]
    seed = 1000 + n
    lines += sprite_text("floor", [floor_rows(style, 16, 8, -8, -4, seed)])
    lines += sprite_text("floor_gap_row", [floor_rows(style, 2, 1, -1, 4, seed + 1)])
    lines += sprite_text("floor_gap_column", [floor_rows(style, 1, 2, 8, -1, seed + 2)])
    lines += sprite_text("torch", torch_frames())
    lines += sprite_text("banner", [banner(False)], ("0.5", "0.8"))
    lines += sprite_text("banner_torn", [banner(True)], ("0.5", "0.8"))
    lines += sprite_text("wall_crack", [wall_crack()])
    lines += sprite_text("wall_extra", [wall_extra(name)], ("0.5", "0.75"))
    lines += sprite_text("bones", [bones()])
    lines += sprite_text("skull", [skull()])
    lines += sprite_text("floor_crack", [floor_crack()])
    lines += sprite_text("floor_extra", [floor_extra(name)])
    for kind in FURNISHINGS[index]:
        lines += sprite_text(kind, [furnishing(kind)], ("0.5", "0"))
    for kind in ODDS[2:]:
        lines += sprite_text(kind, [odd(kind, name)], ("0.5", "0"))
    lines += sprite_text("rug", [rug(index)])
    with open("assets/sprites/dressing/ch%d.sprite" % n, "w") as f:
        f.write("\n".join(lines).rstrip("\n") + "\n")


def write_door_sprites():
    lines = ["# The sealed door pieces of a room's unused openings, in light greys: the room tints them",
             "# with its chapter's door colour. Generated by tools/make_dressing_assets.py.", "ppu 16"]
    lines += sprite_text("door_row", [door_rows(2, 1)])
    lines += sprite_text("door_column", [door_rows(1, 2)])
    with open("assets/sprites/dressing/door.sprite", "w") as f:
        f.write("\n".join(lines).rstrip("\n") + "\n")


def hexa(rgb, a):
    return "#%02x%02x%02x%02x" % (int(rgb[1:3], 16), int(rgb[3:5], 16), int(rgb[5:7], 16), a)


def write_torch_anim(index):
    n = index + 1
    glow = THEMES[index][3]
    # The flame steps through its frames a little unevenly and its light pool breathes with it.
    anim = {"default_state": "Burn", "states": {"Burn": {
        "duration": 0.8, "loop": True,
        "tracks": [
            {"property": "sprite", "frames": ["dressing/ch%d/torch:%d" % (n, i) for i in (0, 1, 2, 3, 1, 0, 3, 2)],
             "fps": 10},
            {"property": "color", "target": "Glow",
             "keys": [[0, hexa(glow, 0x58)], [0.2, hexa(glow, 0x48)], [0.35, hexa(glow, 0x62)],
                      [0.6, hexa(glow, 0x4c)], [0.8, hexa(glow, 0x58)]]}]}}}
    write_json("assets/anims/torch_%d.json" % n, anim)
    # The same flame for a torch without a light pool.
    anim["states"]["Burn"]["tracks"] = anim["states"]["Burn"]["tracks"][:1]
    write_json("assets/anims/torch_%d_unlit.json" % n, anim)


def write_json(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def renderer(sprite, layer, order, color=None):
    c = {"type": "SpriteRenderer", "sprite": sprite, "sorting_layer": layer, "sorting_order": order}
    if color:
        c["color"] = color
    return c


# Where the dressing's pieces stand, as offsets from the room's middle. The corner spots are
# clear of the enemies' patrol routes, the story characters' spawn points and the start room's
# pick-ups, stands and gramophone; nothing placed here collides, so no walk is ever blocked.
# The lights hang on the light spots of the top and bottom walls, their flames upright; the
# top pair lies under the HUD and the minimap, so every variant has the bottom pair.
LIGHT_SPOTS = {"a": [[-5.5, -4.5], [5.5, -4.5]], "b": [[-5.5, -4.5], [5.5, -4.5], [-5.5, 4.5], [5.5, 4.5]]}
# The top corners lie under the HUD's weapon panel and the minimap, so both stand low.
FURNISHING_AT = [6.8, -3.95]  # the bottom-right corner, its foot on the wall's edge
ODD_AT = [4.6, -3.6]          # right of the bottom door, between the start room's pick-ups
FLOOR_ORDER = {"grid": 1, "rug": 2, "decor": 3, "light": 4}


def light(n, x, y):
    # A bottom-wall torch casts a pool of light on the floor in front of it. A top-wall one
    # casts none: its pool would lie under the HUD or the minimap, and a translucent scaled
    # picture is among the dearer things to draw.
    torch = {"name": "Torch", "tag": "wall_decor", "position": [x, y, 0],
             "components": [renderer("dressing/ch%d/torch" % n, "Objects", 2),
                            {"type": "Animator", "controller": "torch_%d%s" % (n, "" if y < 0 else "_unlit")}]}
    if y < 0:
        torch["children"] = [{"name": "Glow", "position": [0, 0.9, 0], "scale": [2.6, 2.6, 1],
                              "components": [renderer("weapons/glow", "Floor", FLOOR_ORDER["light"],
                                                      hexa(THEMES[n - 1][3], 0x58))]}]
    return torch


def write_templates():
    os.makedirs("assets/templates/dressing", exist_ok=True)
    # The one decoration piece: the spawner gives it a picture, turns it to face the room and
    # moves floor pictures to the floor layer. Its tag keeps later pictures off its spot.
    write_json("assets/templates/dressing/decor.json", {"object": {
        "name": "Decor", "tag": "wall_decor", "components": [renderer(None, "Objects", 1)]}})
    for n in range(1, CHAPTERS + 1):
        ch = "dressing/ch%d/" % n
        # The floor, with the chapter's decoration set on it (below). Its middle carries the "floor" tag, which keeps floor pictures out of the
        # room's middle column, the way between the top and bottom doors.
        gaps = [("GapTop", [0, 4.5], "floor_gap_row"), ("GapBottom", [0, -4.5], "floor_gap_row"),
                ("GapLeft", [-8.5, 0], "floor_gap_column"), ("GapRight", [8.5, 0], "floor_gap_column")]
        write_json("assets/templates/dressing/grid_%d.json" % n, {"object": {
            "name": "Grid", "tag": "floor", "components": [renderer(ch + "floor", "Floor", FLOOR_ORDER["grid"])],
            "children": [{"name": g, "position": p + [0], "components": [renderer(ch + s, "Floor", FLOOR_ORDER["grid"])]}
                         for g, p, s in gaps] + [{"template": "dressing/set_%d" % n}]}})
        for variant, spots in LIGHT_SPOTS.items():
            write_json("assets/templates/dressing/torch_%d_%s.json" % (n, variant), {"object": {
                "name": "Lights", "children": [light(n, x, y) for x, y in spots]}})
        for kind in FURNISHINGS[n - 1]:
            write_json("assets/templates/dressing/%d_%s.json" % (n, kind), {"object": {
                "name": "Furnishing", "children": [{"name": kind, "position": FURNISHING_AT + [0],
                                                    "components": [renderer(ch + kind, "Objects", 2)]}]}})
        odds = []
        for kind in ODDS:
            sprite = ch + kind
            write_json("assets/templates/dressing/%d_odd_%s.json" % (n, kind), {"object": {
                "name": "Odd", "children": [{"name": kind, "position": ODD_AT + [0], "components": [
                    renderer(sprite, "Floor" if kind in ("floor_extra", "bones") else "Objects",
                             FLOOR_ORDER["decor"] if kind in ("floor_extra", "bones") else 2)]}]}})
            odds.append("dressing/%d_odd_%s" % (n, kind))
        # The chapter's decoration set: what the room scenes place through their chapter spot.
        write_json("assets/templates/dressing/set_%d.json" % n, {"object": {
            "name": "DecorationSet", "children": [
                {"name": "Decors", "components": [{
                    "type": "room_decors_spawner",
                    "torch": ["dressing/torch_%d_%s" % (n, v) for v in LIGHT_SPOTS],
                    "decor": "dressing/decor",
                    "wall_decors": [ch + s for s in ("banner", "banner", "banner_torn", "wall_crack", "wall_extra")],
                    "floor_decors": [ch + s for s in ("bones", "skull", "floor_crack", "floor_extra", "floor_extra")],
                    "objects_template": ["dressing/%d_%s" % (n, k) for k in FURNISHINGS[n - 1]],
                    "decors_max": 5, "floor_decors_max": 4}]},
                {"name": "OddCorner", "components": [{"type": "spawn_random_object", "objects": odds}]}]}})
        # The start room's variant: the chapter's rug in the middle and its banners flanking
        # the top door.
        write_json("assets/templates/dressing/start_%d.json" % n, {"object": {
            "name": "StartVariant", "children": [
                {"name": "Rug", "position": [0, 0.2, 0], "components": [renderer(ch + "rug", "Floor", FLOOR_ORDER["rug"])]},
                {"name": "BannerLeft", "position": [-1.6, 4.5, 0],
                 "components": [renderer(ch + "banner", "Objects", 1)]},
                {"name": "BannerRight", "position": [1.6, 4.5, 0],
                 "components": [renderer(ch + "banner", "Objects", 1)]}]}})


def main():
    os.makedirs("assets/sprites/dressing", exist_ok=True)
    for i in range(CHAPTERS):
        write_sprites(i)
        write_torch_anim(i)
    write_door_sprites()
    write_templates()


# What the room scenes read from here (tools/make_room_scenes.py imports these).
GRID_TEMPLATES = ["dressing/grid_%d" % n for n in range(1, CHAPTERS + 1)]
SET_TEMPLATES = ["dressing/set_%d" % n for n in range(1, CHAPTERS + 1)]
START_TEMPLATES = ["dressing/start_%d" % n for n in range(1, CHAPTERS + 1)]
DOOR_COLORS = ["#%02x%02x%02xff" % tuple(round(255 * c) for c in t[4]) for t in THEMES]
WALL_COLORS = ["#%02x%02x%02xff" % tuple(round(255 * c) for c in t) for t in WALL_TINTS]

if __name__ == "__main__":
    main()
