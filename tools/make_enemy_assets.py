#!/usr/bin/env python3
"""Writes the enemy content from the tables below: the sprites of the ten enemy kinds (idle,
walk, shoot, hurt and death frames derived from one hand-drawn upper body per kind), the
seven enemy guns, their projectiles, the experience orbs, hit and death effects, the enemy
health bar and the room barrier; the animation controllers; the enemy shot sounds; and the
templates under templates/enemies/ with the bestiary scene (`gatecrawl --scene bestiary`).
Run it from the repository root after changing a table; the files it writes are ordinary
asset files. The room scenes that place the enemies are written by make_room_scenes.py.

    python3 tools/make_enemy_assets.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# Keys for the enemy sprites only, on top of the game's palette.
LOCAL_COLOURS = {
    "1": "#5b2d6e",  # dark purple
    "2": "#9255ad",  # purple
    "3": "#c89ad8",  # lilac
    "4": "#5c6b4a",  # rotten green, dark
    "5": "#8c9c6c",  # rotten green
    "6": "#3a4a5c",  # iron, dark
    "7": "#6a7f96",  # iron
    "8": "#a8bccf",  # iron, lit
    "9": "#ff6a4a",  # ember
    "0": "#ffd0c0",  # hot white
}

# ---- the ten kinds ----------------------------------------------------------------------
# The order fits the enemy gun's choice by kind: 0..3 take a light gun, 4..6 a medium one,
# 7..8 a heavy one, and 9 keeps the gun its scene sets.
# key, name, speed u/s, shot delay s, health, legs style, leg keys (pants, boots), the upper
# body (rows above the legs, facing right). Small kinds are 16 x 16 like the avatar; the two
# heavy kinds are 20 x 20.
KINDS = [
    ("grunt", "Grunt", 1.8, 1.4, 40, "legs", "fh", [
        "................",
        "................",
        ".....kkkkkk.....",
        "..k.kqqqqqqk.k..",
        "..kkqqqqqqqqkk..",
        "..kGqqqqkqqkGk..",
        "...kqqqqkqqkk...",
        "....kqqGGGqk....",
        "....kkfffffk....",
        "...kFkFFFFFkk...",
        "..kqkFFFFFFkqk..",
        "..kkkfhyyhfkkk..",
    ]),
    ("scav", "Scavenger", 2.4, 1.2, 30, "legs", "sk", [
        "................",
        ".....kkkkk......",
        "....kSSSSSk.....",
        "...kSlllllSk....",
        "...kSlpppplk....",
        "...kSppkpRpk....",
        "...kSlpppppk....",
        "....kSllllk.....",
        "...kSSlSSlSk....",
        "..kpkSSSSSSkpk..",
        "..kpklSSSSlkpk..",
        "...kkhhhhhhkk...",
    ]),
    ("skeleton", "Skeleton", 2.0, 1.5, 35, "bones", "ww", [
        "................",
        ".....kkkkkk.....",
        "....kwWWWWWk....",
        "....kWWWWWWWk...",
        "....kWWkWWkWk...",
        "....kwWkWWkWk...",
        ".....kWWWWWk....",
        ".....kwkwkwk....",
        "......kkkkk.....",
        "....kkWkWkWkk...",
        "...kWkkWkWkkWk..",
        "...kkkWkWkWkkk..",
    ]),
    ("cultist", "Cultist", 1.6, 1.3, 45, "robe", "rr", [
        "................",
        "......kkkk......",
        ".....krrrrk.....",
        "....krrRRrrk....",
        "...krrkkkkrrk...",
        "...krkkkykyrk...",
        "...krkkkkkkrk...",
        "...krrkkkkrrk...",
        "...krrrRRrrrk...",
        "..krrkrRRrkrrk..",
        "..kPkrrRRrrkPk..",
        "..kkkrrkkrrkkk..",
    ]),
    ("bandit", "Bandit", 2.2, 1.1, 55, "legs", "bh", [
        "................",
        ".....kkkkkk.....",
        "....kooooook....",
        "...kooyoooook...",
        "...kPppppppk....",
        "...kPppkppkk....",
        "...kkkkkkkkk....",
        "....kkppppk.....",
        "...kgggwwgggk...",
        "..kpkgggggggkpk.",
        "..kpkggggggkkpk.",
        "..kkkhhhyhhhkkk.",
    ]),
    ("ghoul", "Ghoul", 1.5, 1.6, 70, "legs", "44", [
        "................",
        "................",
        ".....kkkkkk.....",
        "....k555555k....",
        "...k5555k5k5k...",
        "...k5555R5R5k...",
        "...k45555555k...",
        "....k5k5k5kk....",
        "...kk4kkkkk4k...",
        "..k5k4445444k5k.",
        "..k5k44444444k5k",
        "..kkkk44k44kkkk.",
    ]),
    ("warlock", "Warlock", 1.8, 1.2, 60, "robe", "11", [
        "......kk........",
        ".....k22k.......",
        "....k2222k......",
        "...k222222k.....",
        "..k22222222k....",
        "...kPppppPk.....",
        "...kppkpp3k.....",
        "...kpppppPk.....",
        "...k1wwww1k.....",
        "..k2k1www12kk...",
        "..kpk11y112kpk..",
        "..kkk111111kkk..",
    ]),
    ("brute", "Brute", 1.3, 1.8, 120, "heavy", "fe", [
        "....................",
        "....................",
        ".......kkkkkk.......",
        "......klllllSk......",
        ".....klllllllSk.....",
        ".....kllllkllkk.....",
        ".....klllllRllk.....",
        "......klWkWlkk......",
        "...kkkkkkkkkkkkkk...",
        "..kSSkllllllllkSSk..",
        ".kSSSkllllllllkSSSk.",
        ".klllkllllSlllklllk.",
        ".klllkSlllllllklllk.",
        ".kkkkkffffffffkkkkk.",
        "....kfhhhyyhhhfk....",
    ]),
    ("ironclad", "Ironclad", 1.2, 2.0, 150, "heavy", "67", [
        "........kkk.........",
        ".......kRRRk........",
        "......kkkkkkk.......",
        ".....k8888887k......",
        ".....k8777777k......",
        ".....k7kkkkkkkk.....",
        ".....k7kRkkRkkk.....",
        ".....k7777777k......",
        "...kkkk66666kkkkk...",
        "..k887k877777k788k..",
        ".k8777k877777k7777k.",
        ".k7776k777777k6777k.",
        ".kkkkkk766667kkkkkk.",
        "....kk6666666kk.....",
        "....k66kyyyk66k.....",
    ]),
    ("imp", "Imp", 3.0, 0.8, 25, "float", "rr", [
        "................",
        "...k.......k....",
        "...kRk...kRk....",
        "....kRkkkRk.....",
        "....kRRRRRRk....",
        "...kRRRRyRyRk...",
        "...kRRRRRRRRk...",
        "....kRRWkWRk....",
        "..k..krrrrk..k..",
        "..kRkkRrrrRkkRk.",
        "...kRkrrrrrkRk..",
        "....kkrrrrrkk...",
    ]),
]


def legs(style, w, pants, boots, pose):
    """The legs under the upper body: pose 0 standing, 1 stride, 2 the other stride."""
    c = w // 2  # the body's middle column
    if style == "robe":
        # A hem that sways, with a foot peeking out in the strides.
        shift = [0, 1, -1][pose]
        rows = [
            (c - 5, "k" + pants * 8 + "k"),
            (c - 6 + (shift > 0), "k" + pants * 10 + "k"),
            (c - 6 + shift, "k" * 12),
            (c - 2 + 2 * shift, "khk") if pose else (c - 3, "kk.kk"),
        ]
        return paint_rows(w, rows)
    if style == "float":
        # A wisp of a tail instead of legs.
        x = [0, 1, -1][pose]
        return paint_rows(w, [(c - 3, "k" + pants * 4 + "k"), (c - 2 + x, "k" + pants * 2 + "k"),
                              (c - 1 + x, "kk"), (c + x + (1 if x >= 0 else -1), "k")])
    if style == "bones":
        if pose == 0:
            return paint_rows(w, [(c - 2, "kWkWk"), (c - 2, "kWkWk"), (c - 2, "kWkWk"), (c - 3, "kkk.kkk")])
        if pose == 1:
            return paint_rows(w, [(c - 2, "kWkWk"), (c - 3, "kWk.kWk"), (c - 4, "kWk...kWk"), (c - 4, "kk.....kk")])
        return paint_rows(w, [(c - 2, "kWkWk"), (c - 2, "kWWWk"), (c - 2, "kWkWk"), (c - 2, "kkkkk")])
    p, b = pants, boots
    if style == "heavy":
        if pose == 0:
            return paint_rows(w, [(c - 5, "k" + p * 4 + "kk" + p * 4 + "k"), (c - 5, "k" + p * 4 + "kk" + p * 4 + "k"),
                                  (c - 5, "k" + p * 4 + "kk" + p * 4 + "k"), (c - 5, "k" + b * 4 + "kk" + b * 4 + "k"),
                                  (c - 6, "k" * 6 + ".." + "k" * 6)])
        d = 1 if pose == 1 else -1
        return paint_rows(w, [(c - 5, "k" + p * 4 + "kk" + p * 4 + "k"),
                              (c - 6, "k" + p * 4 + "k.." + "k" + p * 4 + "k"),
                              (c - 7, "k" + p * 4 + "k" + "...." + "k" + p * 4 + "k"),
                              (c - 7, "k" + b * 4 + "k" + "...." + "k" + b * 4 + "k"),
                              (c - 8 + (d < 0), "k" * 6 + "......" + "k" * 6)])
    # Plain legs, as the avatar's.
    if pose == 0:
        return paint_rows(w, [(c - 4, "k" + p * 2 + "k" + p * 2 + "k"), (c - 4, "k" + p * 2 + "k" + p * 2 + "k"),
                              (c - 4, "k" + b * 2 + "k" + b * 2 + "k"), (c - 4, "kkk.kkk")])
    if pose == 1:
        return paint_rows(w, [(c - 5, "k" + p * 2 + "k.k" + p * 2 + "k"), (c - 6, "k" + p * 2 + "k...k" + p * 2 + "k"),
                              (c - 6, "k" + b * 2 + "k...k" + b * 2 + "k"), (c - 6, "kkk.....kkk")])
    return paint_rows(w, [(c - 4, "k" + p * 2 + "k" + p * 2 + "k"), (c - 3, "k" + p * 2 + "k" + p * 2 + "k"),
                          (c - 3, "k" + b * 2 + "k" + b * 2 + "k"), (c - 3, "kkk.kkk")])


def paint_rows(w, rows):
    out = []
    for x, text in rows:
        row = ["."] * w
        for i, ch in enumerate(text):
            if 0 <= x + i < w and ch != ".":
                row[x + i] = ch
        out.append("".join(row))
    return out


def body_frame(upper, style, keys, pose, bob=0, lean=0):
    """One full frame: the upper body (moved down by bob, sideways by lean) over its legs."""
    w = len(upper[0])
    leg = legs(style, w, keys[0], keys[1], pose)
    top = list(upper)
    if bob:
        # Breathing or a step: the body sinks a pixel; the row above the belt folds away.
        top = ["." * w] * bob + top[: len(top) - 1 - bob] + top[-1:]
    if lean:
        top = [shift_row(r, lean) for r in top]
    rows = top + leg
    # The legs style may make more rows than the space under the body: cut from the bottom
    # edge of the frame, which is square.
    return rows[:w] + ["." * w] * (w - len(rows))


def shift_row(row, dx):
    if dx > 0:
        return "." * dx + row[:-dx]
    return row[-dx:] + "." * (-dx)


def recolour(rows, table):
    return ["".join(table.get(ch, ch) for ch in r) for r in rows]


def flash(rows):
    """Every pixel but the outline white: the frame of a hit."""
    return ["".join(ch if ch in ".k" else "W" for ch in r) for r in rows]


def hurt_tint(rows):
    return ["".join(ch if ch in ".k" else ("R" if ch in "WwyqplS8" else "r") for ch in r) for r in rows]


def darken(rows):
    shade = {"W": "w", "w": "l", "l": "S", "S": "s", "s": "d", "q": "G", "G": "4", "p": "P", "P": "g",
             "R": "r", "r": "h", "o": "g", "y": "o", "F": "f", "f": "e", "B": "b", "8": "7", "7": "6",
             "5": "4", "3": "2", "2": "1", "g": "f", "h": "e", "b": "d"}
    return recolour(rows, shade)


def lying(frame_rows):
    """The figure on its back: the frame turned a quarter (head to the left), on the floor."""
    w = len(frame_rows[0])
    turned = ["".join(frame_rows[w - 1 - x][y] for x in range(w)) for y in range(w)]
    # Trim empty rows and put the body on the bottom of the frame.
    body = [r for r in turned if r.strip(".")]
    return ["." * w] * (w - len(body) - 1) + body + ["." * w]


def death_frames(stand, style, keys, upper):
    w = len(stand[0])
    knocked = body_frame(upper, style, keys, 0, bob=2, lean=-1)
    kneel = ["." * w] * 3 + knocked[: w - 3]
    kneel = kneel[: w - 2] + stand[w - 2:]
    down = lying(stand)
    pool = list(down)
    # A pool of blood spreads under the body.
    last = len(pool) - 1
    cols = [i for i, ch in enumerate(pool[last - 1]) if ch != "."]
    lo, hi = (min(cols), max(cols)) if cols else (w // 4, 3 * w // 4)
    pool[last] = "".join("r" if lo - 1 <= i <= hi + 1 else "." for i in range(w))
    corpse = darken(pool)
    corpse[last] = pool[last]
    return [hurt_tint(knocked), hurt_tint(kneel), down, pool, corpse]


def kind_sprite(key, name, speed, delay, health, style, keys, upper):
    w = len(upper[0])
    upper = list(upper)
    stand = body_frame(upper, style, keys, 0)
    idle = [stand, body_frame(upper, style, keys, 0, bob=1)]
    walk = [body_frame(upper, style, keys, 1), body_frame(upper, style, keys, 0, bob=1),
            body_frame(upper, style, keys, 2), body_frame(upper, style, keys, 0, bob=1)]
    # The shot kicks the body back a pixel and lights it with the muzzle's glow.
    shoot = [body_frame(upper, style, keys, 0, lean=-1), stand]
    hurt = [flash(stand), hurt_tint(stand)]
    death = death_frames(stand, style, keys, upper)
    pivot = "0.5 %.4g" % (0.5 * 16 / w)  # feet one half unit below the middle, for every size
    out = ["# %s: %d x %d, facing right; written by tools/make_enemy_assets.py." % (name, w, w), "ppu 16"]
    out += ["color %s %s" % kv for kv in LOCAL_COLOURS.items()]
    out.append("")
    for sprite, frames in (("idle", idle), ("walk", walk), ("shoot", shoot), ("hurt", hurt), ("death", death)):
        out += ["sprite " + sprite, "pivot " + pivot]
        for f in frames:
            check_frame(key, sprite, f, w)
            out.append(frame(f))
    write("sprites/enemies/%s.sprite" % key, "\n".join(out))


def check_frame(key, sprite, rows, w):
    assert len(rows) == w, (key, sprite, len(rows))
    for r in rows:
        assert len(r) == w, (key, sprite, r)


# The gun the special kind (9) keeps: the hex blaster.
SPECIAL_GUN = 3

# ---- enemy guns ---------------------------------------------------------------------------
# The seven enemy gun types, by the enemy gun's index. Each drops the ammunition box of the
# avatar's weapon at the same index of the ammunition list (Ammo_container on "EnemyAmmo"),
# so the box an enemy leaves belongs to a weapon like the one it fired.
# key, name, shot kind, shot speed, damage, pellets (degrees off the aim), sound, sprite
# (facing right; its pivot is the hand, four pixels behind the muzzle, so that the gun's
# fixed muzzle point 0.26 units ahead sits at the tip of every barrel).
GUNS = [
    ("pistol", "Rusty pistol", "bullet", 7, 5, [0], "enemy_shot1", [
        ".kkkkkkk",
        "krrlllllk",
        "kSSSSSSSk",
        "kSSkkkkk.",
        "kssk.....",
        "kkkk.....",
    ]),
    ("smg", "Scrap gun", "bullet", 8, 4, [0], "enemy_shot2", [
        "....kkkkkkk..",
        "kkkkSllllllkk",
        "kggkSSSSSSSSk",
        "kkkkSkSkkkkk.",
        "....kskk.....",
        "....kkk......",
    ]),
    ("sawnoff", "Sawn-off", "pellet", 7, 4, [-10, 0, 10], "enemy_shot3", [
        ".kkkk.......",
        "kgggfkkkkkkk",
        "kfffkSSSSSlk",
        "kkkfkssskkkk",
        "...kkkkk....",
    ]),
    ("blaster", "Hex blaster", "bolt", 6, 7, [0], "enemy_shot4", [
        "..kkkkkkk..",
        ".k1222222kk",
        "k22RRR22222k",
        "kSSRRSSSkkk.",
        "kssk.......",
        "kkkk.......",
    ]),
    ("caster", "Star caster", "star", 7, 8, [0], "enemy_shot5", [
        "...kk.......",
        "..kRRk.kkkk.",
        "kkkkkkkSSllk",
        "kSSSSSSSSSSk",
        "kSSkkkkkkkk.",
        "kssk........",
        "kkkk........",
    ]),
    ("hurler", "Hatchet hurler", "hatchet", 6, 12, [0], "enemy_shot6", [
        ".kkkkkkkkkk.....",
        "kffffffffffkkkk.",
        "kFFFFFFFFFFk77k.",
        "kffffffffffk887k",
        "kkkkkkkkkkkk77k.",
        "..kfk.kfk...kk..",
        "..kkk.kkk.......",
    ]),
    ("bile", "Bile cannon", "bile", 5, 15, [0], "enemy_shot7", [
        "...kkkkkk.........",
        "..k4444445kkkkkk..",
        ".k55555554k4444kk.",
        "k5qq555554k55555qk",
        "k5qq555554k44444kk",
        ".k44444444kkkkkkk.",
        "..kkk4kkkkk.......",
        "....kk............",
    ]),
]


def gun_sprites():
    out = ["# The enemy guns, facing right like the aim. Each pivot is the hand, four pixels behind",
           "# the muzzle and a pixel under the barrel's top. Written by tools/make_enemy_assets.py.", "ppu 16"]
    out += ["color %s %s" % kv for kv in LOCAL_COLOURS.items()]
    out.append("")
    for key, *_rest, rows in GUNS:
        w = max(len(r) for r in rows)
        rows = [r + "." * (w - len(r)) for r in rows]
        h = len(rows)
        # The muzzle is the last column of the barrel's top rows; the hand four pixels behind it.
        px = (w - 4) / w
        py = (h - 1.5) / h
        out += ["sprite " + key, "pivot %.4g %.4g" % (px, py), frame(rows)]
    write("sprites/enemies/guns.sprite", "\n".join(out))


SHOT_SPRITES = {
    "bullet": [[".rRR.", "rR00R", ".rRR."]],
    "pellet": [[".R.", "R0R", ".R."]],
    "bolt": [["..1222..", "12R00R22", "12R00R22", "..1222.."]],
    "star": [["..R..", ".rRr.", "RR0RR", ".rRr.", "..R.."],
             ["R...R", ".R.R.", "..0..", ".R.R.", "R...R"]],
    "hatchet": [[".kkk..", "k778k.", "k7788k", ".kffk.", "..kfk.", "...kk."],
                [".kk...", "kffk..", "k7f77k", "k78877", ".kk887", "....kk"]],
    "bile": [["..kk..", ".k99k.", "k90o9k", "k9oo9k", ".k99k.", "..kk.."],
             ["......", ".kkkk.", "k90o9k", "k9oo9k", ".kkkk.", "......"]],
}


def shot_sprites():
    out = ["# Enemy projectiles, flying right. They burn red and orange, apart from the avatar's",
           "# gold shots. Written by tools/make_enemy_assets.py.", "ppu 16"]
    out += ["color %s %s" % kv for kv in LOCAL_COLOURS.items()]
    out.append("")
    for key, frames in SHOT_SPRITES.items():
        out.append("sprite " + key)
        out += [frame(f) for f in frames]
    write("sprites/enemies/shots.sprite", "\n".join(out))


def fx_sprites():
    out = ["# Enemy effects and pieces: experience orbs, the death burst, the health bar (frame, red",
           "# bar and orange trailing bar, each pivoted on its left edge so it shrinks toward it),",
           "# and the bars that close a room's exits. Written by tools/make_enemy_assets.py.", "ppu 16"]
    out += ["color %s %s" % kv for kv in LOCAL_COLOURS.items()]
    out += ["color a #8fe8ff", "color c #3fb0d8", "color t #ffffff90", ""]
    out += ["sprite orb_small", frame([".kk.", "kacK", "kcck", ".kk."]).replace("K", "k")]
    out += ["sprite orb_large", frame(["..kkk..", ".kaaak.", "kaWacck", "kaacccK", "kacccck", ".kccck.", "..kkk.."])
            .replace("K", "k")]
    out += ["sprite orb_gold", frame(["..kkk..", ".kyyyk.", "kyWyook", "kyyoooK", "kyoooRk", ".kooRk.", "..kkk.."])
            .replace("K", "k")]
    # The death burst: a white flash that opens into a red ring and breaks into sparks.
    burst = []
    size = 15
    c = size // 2
    for f, (radius, width, keys) in enumerate([(0.0, 1.6, "W"), (2.2, 0.9, "WR"), (3.8, 0.8, "RW"),
                                                (5.2, 0.7, "Rr"), (6.4, 0.6, "r")]):
        rows = []
        for y in range(size):
            row = ""
            for x in range(size):
                d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
                on = abs(d - radius) <= width
                # The later rings break up into separate sparks.
                if f >= 3 and on and (x * 7 + y * 3) % 4:
                    on = False
                row += (keys[0] if d <= radius or len(keys) == 1 else keys[1]) if on else "."
            rows.append(row)
        burst.append(rows)
    out += ["sprite burst"] + [frame(b) for b in burst]
    out += ["sprite skull", frame([".kkkkk.", "kWWWWWk", "kWkWkWk", "kWWWWWk", ".kWkWk.", "..kkk.."])]
    out += ["sprite bar_frame", "pivot 0 0.5", frame(["k" * 18, "k" + "d" * 16 + "k", "k" + "d" * 16 + "k", "k" * 18])]
    # The bars are drawn at half height (the health sets their y-scale to 0.5): four rows
    # show as the frame's two inner rows.
    out += ["sprite bar_red", "pivot 0 0.5", frame(["R" * 16, "R" * 16, "r" * 16, "r" * 16])]
    out += ["sprite bar_orange", "pivot 0 0.5", frame(["y" * 16, "y" * 16, "o" * 16, "o" * 16])]
    # A barrier: iron bars across a two-unit opening, in either direction.
    bars_row = []
    for y in range(16):
        bars_row.append("".join("k" if x % 4 == 0 else ("8" if x % 4 == 1 else ("7" if x % 4 == 2 else "6"))
                                for x in range(32)) if y not in (2, 13) else "k" + "7" * 30 + "k")
    out += ["sprite barrier_row", frame(bars_row)]
    cols = ["".join(bars_row[x % 16][y] for x in range(16)) for y in range(32)]
    out += ["sprite barrier_column", frame(cols)]
    out += ["sprite marker", frame(["t.t", ".t.", "t.t"])]
    write("sprites/enemies/fx.sprite", "\n".join(out))


# ---- helpers -----------------------------------------------------------------------------

def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text if text.endswith("\n") else text + "\n")


def write_json(rel, obj):
    write(rel, json.dumps(obj, indent=1) + "\n")


def frame(rows):
    return "frame\n" + "\n".join(rows) + "\n"


# ---- animations --------------------------------------------------------------------------

WHITE = {"property": "color", "keys": [[0, "#ffffffff"]]}


def frames_track(sprite, n, fps):
    return {"property": "sprite", "frames": ["%s:%d" % (sprite, i) for i in range(n)], "fps": fps}


HURT_FLASH = 0.1   # seconds a hit shows the figure all white
DEATH_FLASH = 0.1  # and the killing hit


# A fallen enemy no longer holds up its gun (which has stopped firing at the killing hit);
# it is back in hand should the enemy be healed before it is removed.
GUN_PICTURE = "Gun/GunImage"
GUN_DROPPED = {"property": "drawn", "target": GUN_PICTURE, "keys": [[0, True], [0.24, False]]}
GUN_SHOWN = {"property": "drawn", "target": GUN_PICTURE, "keys": [[0, True]]}


def clear(param):
    return {"time": 0, "set": param, "value": 0}


def white_flash(seconds):
    return [{"time": 0, "call": "FlashWhite"}, {"time": seconds, "call": "ResetMaterial"}]


def kind_controller(key, speed):
    s = "enemies/" + key
    # A quicker kind steps faster, so its feet keep up with the floor.
    walk_fps = round(6 + 2 * speed)
    write_json("anims/enemy_%s.json" % key, {
        "parameters": {"move": {"type": "float", "default": 0}, "shoot": {"type": "float", "default": 0},
                       "hurt": {"type": "float", "default": 0}, "die": {"type": "float", "default": 0}},
        "default_state": "idle",
        "states": {
            "idle": {"loop": True, "tracks": [frames_track(s + "/idle", 2, 2), WHITE, GUN_SHOWN]},
            "walk": {"loop": True, "tracks": [frames_track(s + "/walk", 4, walk_fps), WHITE]},
            # The gun's shot and a hit cue "shoot" and "hurt"; each state clears its own cue as it
            # begins, so one cue plays it once (one given while it runs plays it again after).
            "shoot": {"duration": 0.2, "tracks": [frames_track(s + "/shoot", 2, 10), WHITE],
                      "events": [clear("shoot")]},
            # A hit flashes the whole figure white for its first frames (the health component
            # holds the white material and puts the sprite's own back).
            "hurt": {"duration": 0.2, "tracks": [frames_track(s + "/hurt", 2, 10), WHITE],
                     "events": [clear("hurt")] + white_flash(HURT_FLASH)},
            # "die" stays set from the killing hit until the enemy is removed, once its orange bar
            # has run out (about a second and a half): the figure is knocked back, falls and bleeds.
            "death": {"duration": 0.8, "tracks": [
                {"property": "sprite", "keys": [[0, s + "/death:0"], [0.12, s + "/death:1"], [0.24, s + "/death:2"],
                                                 [0.4, s + "/death:3"], [0.6, s + "/death:4"]]}, WHITE,
                GUN_DROPPED],
                      "events": white_flash(DEATH_FLASH)},
        },
        "transitions": [
            {"from": "*", "to": "death", "when": [{"param": "die", "op": ">", "value": 0.5}]},
            {"from": "death", "to": "idle", "when": [{"param": "die", "op": "<", "value": 0.5}]},
            {"from": "idle", "to": "hurt", "when": [{"param": "hurt", "op": ">", "value": 0.5}]},
            {"from": "walk", "to": "hurt", "when": [{"param": "hurt", "op": ">", "value": 0.5}]},
            {"from": "shoot", "to": "hurt", "when": [{"param": "hurt", "op": ">", "value": 0.5}]},
            {"from": "hurt", "to": "idle", "exit_time": 1},
            {"from": "idle", "to": "shoot", "when": [{"param": "shoot", "op": ">", "value": 0.5}]},
            {"from": "walk", "to": "shoot", "when": [{"param": "shoot", "op": ">", "value": 0.5}]},
            {"from": "shoot", "to": "idle", "exit_time": 1},
            {"from": "idle", "to": "walk", "when": [{"param": "move", "op": ">", "value": 0.01}]},
            {"from": "walk", "to": "idle", "when": [{"param": "move", "op": "<", "value": 0.01}]},
        ]})


def other_controllers():
    write_json("anims/enemy_gun.json", {
        "default_state": "held",
        "states": {
            "held": {"tracks": [{"property": "position", "keys": [[0, [0, 0, 0]]]}]},
            "gun_shoot": {"duration": 0.14, "tracks": [
                {"property": "position", "keys": [[0, [0, 0, 0]], [0.03, [-0.07, 0, 0]], [0.14, [0, 0, 0]]]}]},
        },
        "transitions": [{"from": "gun_shoot", "to": "held", "exit_time": 1}]})
    write_json("anims/enemy_muzzle_light.json", {
        "default_state": "flash",
        "states": {"flash": {"duration": 0.1, "loop": True, "tracks": [
            {"property": "color", "keys": [[0, "#ff6a4aff"], [0.05, "#d3504a00"], [0.1, "#d3504a00"]]},
            {"property": "active", "keys": [[0, True], [0.06, False]]}]}}})
    parts = ["Frame", "OrangeBar", "Bar"]

    def fade(a, b, t):
        return [{"property": "color", "target": p, "keys": [[0, a], [t, b]]} for p in parts]

    write_json("anims/enemy_healthbar.json", {
        "default_state": "hidden",
        "states": {
            "hidden": {"tracks": [{"property": "drawn", "target": p, "keys": [[0, False]]} for p in parts]},
            "healthbar_in": {"duration": 0.15, "tracks": fade("#ffffff00", "#ffffffff", 0.15) +
                             [{"property": "drawn", "target": p, "keys": [[0, True]]} for p in parts]},
            "shown": {"tracks": fade("#ffffffff", "#ffffffff", 0)},
            "healthbar_out": {"duration": 0.3, "tracks": fade("#ffffffff", "#ffffff00", 0.3) +
                              [{"property": "drawn", "target": p, "keys": [[0, True], [0.3, False]]} for p in parts]},
        },
        "transitions": [{"from": "healthbar_in", "to": "shown", "exit_time": 1},
                        {"from": "healthbar_out", "to": "hidden", "exit_time": 1}]})
    write_json("anims/exp_text.json", {
        "default_state": "idle",
        "states": {
            "idle": {"tracks": [{"property": "color", "keys": [[0, "#f2ece0ff"]]}]},
            "gainExp": {"duration": 0.4, "tracks": [
                {"property": "color", "keys": [[0, "#8fe8ffff"], [0.1, "#ffffffff"], [0.4, "#f2ece0ff"]]}]},
        },
        "transitions": [{"from": "gainExp", "to": "idle", "exit_time": 1}]})
    write_json("anims/enemy_die.json", {
        "default_state": "burst",
        "states": {"burst": {"duration": 0.9, "tracks": [
            {"property": "sprite", "target": "Burst", "frames": ["enemies/fx/burst:%d" % i for i in range(5)],
             "fps": 14},
            {"property": "drawn", "target": "Burst", "keys": [[0, True], [0.36, False]]},
            {"property": "position", "target": "Skull", "keys": [[0, [0, 0, 0]], [0.9, [0, 0.5, 0]]]},
            {"property": "color", "target": "Skull", "keys": [[0, "#ffffff00"], [0.15, "#ffffffff"],
                                                             [0.6, "#ffffffff"], [0.9, "#ffffff00"]]}]}}})
    write_json("anims/exp_orb.json", {
        "default_state": "pulse",
        "states": {"pulse": {"duration": 0.6, "loop": True, "tracks": [
            {"property": "scale", "target": "Glow", "keys": [[0, [0.7, 0.7, 1]], [0.3, [1.0, 1.0, 1]],
                                                            [0.6, [0.7, 0.7, 1]]]}]}}})
    write_json("anims/damage_number.json", {
        "default_state": "pop",
        "states": {"pop": {"duration": 0.9, "tracks": [
            {"property": "color", "keys": [[0, "#ffffffff"], [0.08, "#f4cf57ff"], [0.55, "#f4cf57ff"],
                                           [0.9, "#f4cf5700"]]}]}}})
    for key, n in (("star", 2), ("hatchet", 2), ("bile", 2)):
        write_json("anims/enemy_shot_%s.json" % key, {
            "default_state": "fly",
            "states": {"fly": {"loop": True, "tracks": [frames_track("enemies/shots/" + key, n, 12)]}}})


# ---- sounds ------------------------------------------------------------------------------

# enemy_shot1..3 (pistol, scrap gun, sawn-off) were made with the first enemy content; the
# others are written here.
SOUNDS = {
    "enemy_shot4": {"comment": "hex blaster: a falling hum with a crackle", "volume": 0.55, "layers": [
        {"waveform": "saw", "frequency": 520, "slide": -30, "lowpass": 2400,
         "envelope": {"attack": 0, "decay": 0.18}, "volume": 0.6},
        {"waveform": "noise", "lowpass": 3000, "highpass": 400, "envelope": {"attack": 0, "decay": 0.06},
         "volume": 0.5}]},
    "enemy_shot5": {"comment": "star caster: a spring twang and a whistle", "volume": 0.5, "layers": [
        {"waveform": "triangle", "frequency": 880, "slide": 12, "envelope": {"attack": 0, "decay": 0.12},
         "volume": 0.6},
        {"waveform": "square", "frequency": 220, "duty": 0.2, "slide": -40,
         "envelope": {"attack": 0, "decay": 0.07}, "volume": 0.35}]},
    "enemy_shot6": {"comment": "hatchet hurler: a heavy thunk", "volume": 0.7, "layers": [
        {"waveform": "noise", "noise_tone": 400, "lowpass": 900, "envelope": {"attack": 0, "decay": 0.2},
         "volume": 0.9},
        {"waveform": "sine", "frequency": 110, "slide": -24, "envelope": {"attack": 0, "decay": 0.16},
         "volume": 0.7}]},
    "enemy_shot7": {"comment": "bile cannon: a wet burst with a low gulp", "volume": 0.7, "layers": [
        {"waveform": "noise", "noise_tone": 900, "lowpass": 1500, "highpass": 80,
         "envelope": {"attack": 0.01, "decay": 0.28}, "volume": 0.8},
        {"waveform": "square", "frequency": 90, "duty": 0.4, "slide": -18, "lowpass": 600,
         "envelope": {"attack": 0, "decay": 0.22}, "volume": 0.5}]},
}


def sounds():
    for name, body in SOUNDS.items():
        write_json("sounds/%s.json" % name, body)
    # Every gun's sound in the registry: new entries go in after the last enemy shot, in the
    # registry's one-line-per-sound layout.
    path = os.path.join(ROOT, "templates/sound_registry.json")
    lines = open(path).read().split("\n")
    have = {s["name"] for s in json.load(open(path))["object"]["components"][0]["sounds"]}
    at = max(i for i, line in enumerate(lines) if '"name": "enemy_shot' in line)
    for g in reversed(GUNS):
        if g[6] not in have:
            lines.insert(at + 1, '        {"name": "%s", "clip": "%s", "volume": 1.0, "pitch": 1.0, "loop": false},'
                         % (g[6], g[6]))
    write("templates/sound_registry.json", "\n".join(lines))


# ---- templates ---------------------------------------------------------------------------

def sr(sprite, layer="Characters", order=0, **extra):
    c = {"type": "SpriteRenderer", "sprite": sprite, "sorting_layer": layer}
    if order:
        c["sorting_order"] = order
    c.update(extra)
    return c


def emitter(**values):
    c = {"type": "ParticleEmitter", "sorting_layer": "Effects"}
    c.update(values)
    return c


def light(name, id_, colour, size):
    return {"name": name, "id": id_, "active": False, "position": [0.1, 0, 0], "scale": [size, size, 1],
            "components": [sr("weapons/glow", "Effects", 1, color=colour),
                           {"type": "Animator", "controller": "enemy_muzzle_light"}]}


# Between a prop's two orders (3 behind the characters, 6 in front, objectsLayering) like the
# avatar's body (4), so that enemies walk behind props as the avatar does; the gun over the body.
ENEMY_BODY_ORDER = 4
ENEMY_GUN_ORDER = 5

# Where the body holds its gun: the muzzle 0.26 ahead of it lands just clear of the body,
# and a long gun's stock reaches back across it.
GUN_HAND = (0.2, -0.12)


def gun_child():
    """The gun: the pivot the brain turns, the picture (flipped when it points left), the
    muzzle with its three lights and its sparks."""
    return {
        "name": "Gun", "id": "gun", "position": [GUN_HAND[0], GUN_HAND[1], 0],
        "components": [
            {"type": "enemy_gun_face", "EnemyHealth": "body", "gun_image": "gun_image", "firepoint": "firepoint",
             "shoot_light": "shot_light", "shoot_light_flash_small": "flash_small",
             "shoot_light_flash_large": "flash_large", "shoot_particle": "shot_sparks", "startTimeBtwShots": 0.5,
             # Kind 9 keeps this gun: the imp casts hexes.
             "enemyGun": SPECIAL_GUN},
            {"type": "enemyGunContainer", "g": [
                {"sprite": "enemies/guns/" + g[0], "shot": "enemies/shots/" + g[0], "sound": g[6]} for g in GUNS]},
        ],
        "children": [
            {"name": "GunImage", "id": "gun_image",
             "components": [sr("enemies/guns/pistol", "Characters", ENEMY_GUN_ORDER),
                            {"type": "Animator", "controller": "enemy_gun"}]},
            {"name": "Firepoint", "id": "firepoint", "position": [0.26, 0.045, 0], "children": [
                {"name": "ShotSparks", "id": "shot_sparks", "position": [0.05, 0, 0], "components": [emitter(
                    sprite="weapons/fx/flash", start_color="#ffd0c0ff", end_color="#d3504a00", start_size=0.35,
                    end_size=0.2, lifetime=[0.05, 0.08], speed=[0.2, 1.0], direction=0, spread=20, burst=2, rate=0,
                    duration=0.05, max_particles=20, sorting_order=3)]},
                light("ShotLight", "shot_light", "#ff6a4a60", 2.0),
                light("FlashSmall", "flash_small", "#ffd0c0c0", 0.6),
                light("FlashLarge", "flash_large", "#d3504aa0", 1.2),
            ]},
        ]}


def healthbar_child():
    """The bar group over the head: the frame, the orange trailing bar and the red bar, both
    bars pivoted on their left edge so that the x-scale the health sets shrinks them toward it.
    It is the body's first child: damage numbers and the death burst are put under it, and the
    brain keeps it unturned whenever the body turns."""
    return {"name": "HealthBar", "id": "healthbar", "position": [0, 0.72, 0],
            "components": [{"type": "Animator", "controller": "enemy_healthbar"}],
            "children": [
                {"name": "Frame", "position": [-0.5625, 0, 0], "components": [sr("enemies/fx/bar_frame", "Overlay", 0)]},
                {"name": "OrangeBar", "id": "orange_bar", "position": [-0.5, 0, 0], "scale": [1, 0.5, 1],
                 "components": [sr("enemies/fx/bar_orange", "Overlay", 1)]},
                {"name": "Bar", "id": "bar", "position": [-0.5, 0, 0], "scale": [1, 0.5, 1],
                 "components": [sr("enemies/fx/bar_red", "Overlay", 2)]},
            ]}


def body_template(mover=None):
    """The enemy body; with a mover (MOVERS), body_MOVER.json: the brain's kinds walk at 0 and the
    mover's component walks the body."""
    first = KINDS[0][0]
    walks = 0 if mover else 1
    components = [
        {"type": "Rigidbody", "body_type": "dynamic", "gravity_scale": 0, "fixed_rotation": True, "mass": 10},
        {"type": "CircleCollider", "radius": 0.3, "offset": [0, -0.15]},
        sr("enemies/%s/idle" % first, "Characters", ENEMY_BODY_ORDER),
        {"type": "Animator", "controller": "enemy_" + first},
        {"type": "enemyScript", "HealthBar": "healthbar", "cantScanThrough": ["Player", "Wall", "Prop"],
         "enemy": [{"anim": "enemy_" + k[0], "speed": k[2] * walks, "shotDelay": k[3], "health": k[4]}
                   for k in KINDS]},
        {"type": "EnemyHealth", "health": 100, "Bar": "bar", "OrangeBar": "orange_bar", "HealthBar": "healthbar",
         "FloatingText": "enemies/damage_number", "DieAnim": "enemies/die_anim",
         "DieParticles": "enemies/die_particles", "DmgParticles": "enemies/dmg_particles"},
    ]
    if mover:
        components.append(dict(MOVERS[mover], HealthBar="healthbar"))
    write_json("templates/enemies/body%s.json" % ("_" + mover if mover else ""), {"object": {
        "name": "Body", "id": "body", "tag": "enemy", "layer": "Enemy",
        "components": components,
        "children": [healthbar_child(), gun_child()]}})


# ---- the movers ----------------------------------------------------------------------------
# Enemies whose feet a mover drives instead of the brain: the brain still looks, chases with
# its gun and cone and bars the room, but its kinds walk at 0; the mover walks the body. A
# follower keeps 2 to 4 units off, a wanderer roams around its slot, a rusher runs at the
# player (twice as fast from 1.5 units away).
MOVERS = {
    "follower": {"type": "EnemyFollow", "speed": 1.7, "stoppingDistance": 4, "retreatDistance": 2},
    "wanderer": {"type": "EnemyPatrol", "startWaitTime": 1.2},
    "rusher": {"type": "EnemyRush", "speed": 1.3},
}


def cone_template():
    write_json("templates/enemies/cone.json", {"object": {
        "name": "Cone", "components": [
            {"type": "MeshRenderer", "material": "cone_blue", "sorting_layer": "Floor", "sorting_order": 5},
            {"type": "FieldOfView", "layerMask": ["Wall"], "mats": ["cone_blue", "cone_orange", "cone_red"]}]}})


SQUARE_PATH = [[-1.5, 1], [1.5, 1], [1.5, -1], [-1.5, -1]]


def enemy_node(prefix="", path=SQUARE_PATH, position=None, name="Enemy", mover=None):
    """An enemy as placed: the root (a spawn marker that removes the enemy when it stands in a
    wall) over the body, the aim marker, the cone and the patrol points, all moving with the
    root's room. Patrol points are offsets from the root. With a mover (MOVERS) the body is
    that mover's and the route only turns the brain's gaze while it patrols: the first point
    is where it looks; a wanderer's spot marker stands beside the body, not under it."""
    ids = {k: prefix + k for k in ("aim", "cone", "spot")}
    if mover:
        path = path[:1]
    points = [prefix + "p%d" % i for i in range(len(path))]
    body = {"template": "enemies/body" + ("_" + mover if mover else ""), "components": [
        {"type": "enemyScript", "aimEnemy": ids["aim"], "FieldOfView": ids["cone"], "path": points}]}
    node = {
        "name": name, "layer": "Trigger",
        "components": [{"type": "CircleCollider", "radius": 0.35, "is_trigger": True}, {"type": "EnemySpawnPoint"}],
        "children": [
            body,
            {"name": "Aim", "id": ids["aim"], "position": [1, 0, 0]},
            {"template": "enemies/cone", "id": ids["cone"]},
            {"name": "Path", "children": [{"name": "Point%d" % i, "id": points[i], "position": [p[0], p[1], 0]}
                                          for i, p in enumerate(path)]},
        ]}
    if mover == "wanderer":
        body["components"].append({"type": "EnemyPatrol", "moveSpot": ids["spot"]})
        node["children"].append({"name": "MoveSpot", "id": ids["spot"]})
    if position is not None:
        node["position"] = [position[0], position[1], 0]
    return node


def enemy_template():
    write_json("templates/enemies/enemy.json", {"object": enemy_node()})


def trail(colour, rate=50, size=0.07):
    return {"name": "Trail", "id": "trail", "components": [emitter(
        start_color=colour, end_color=colour[:7] + "00", start_size=size, end_size=size / 4, lifetime=[0.1, 0.2],
        speed=[0, 0.2], spread=360, burst=0, rate=rate, looping=True, duration=1, play_on_start=True,
        max_particles=60, sorting_order=-1)]}


def shot_light(colour, size=0.5):
    return {"name": "Light", "id": "light", "scale": [size, size, 1],
            "components": [sr("weapons/glow", "Effects", -2, color=colour)]}


SHOT_LOOK = {  # sprite, collider, trail colour, impact
    "bullet": ([0.16, 0.1], "#d3504ac0", "spark"),
    "pellet": ([0.12, 0.12], "#ff6a4aa0", "spark"),
    "bolt": ([0.2, 0.14], "#9255ade0", "hex"),
    "star": ([0.18, 0.18], "#d3504a80", "spark"),
    "hatchet": ([0.2, 0.2], "#a8bccf80", "spark"),
    "bile": ([0.2, 0.2], "#ff6a4ac0", "bile"),
}


def enemy_shot_dir(look, speed, damage, trail_id="trail", light_id="light"):
    return {"type": "shot_dir", "shot_explode": "enemies/impacts/" + SHOT_LOOK[look][2], "moveSpeed": speed,
            "damage": damage, "enemyOrBoss": True, "shot_particle": trail_id, "shot_light": light_id}


def shot_template(key, name, look, speed, damage, pellets):
    box, trail_colour, _ = SHOT_LOOK[look]
    anim = {"star": "enemy_shot_star", "hatchet": "enemy_shot_hatchet", "bile": "enemy_shot_bile"}.get(look)

    def one(n, angle, holder):
        comps = [sr("enemies/shots/" + look, "Effects"), {"type": "BoxCollider", "size": box, "is_trigger": True},
                 enemy_shot_dir(look, speed, damage, "trail%d" % n if holder else "trail",
                                "light%d" % n if holder else "light")]
        if anim:
            comps.append({"type": "Animator", "controller": anim})
        kids = [trail(trail_colour), shot_light("#d3504a70")]
        if holder:
            kids[0]["id"], kids[1]["id"] = "trail%d" % n, "light%d" % n
        # Untagged: the enemies' health answers only to the avatar's projectile tags.
        o = {"name": "%sShot%d" % (name.replace(" ", "").replace("-", ""), n), "layer": "Projectile",
             "components": comps, "children": kids}
        if angle:
            o["rotation"] = [0, 0, angle]
        return o

    if len(pellets) == 1:
        root = one(0, 0, False)
        root["name"] = name.replace(" ", "").replace("-", "") + "Shot"
    else:
        # One copy per shot holds the pellets; its smoke puff times it out, and the pellets
        # still flying go with it, which gives the spread gun a short reach.
        root = {"name": name.replace(" ", "").replace("-", "") + "Shot", "layer": "Projectile", "components": [
            emitter(sprite="weapons/fx/puff", start_color="#8a84a060", end_color="#8a84a000", start_size=0.2,
                    end_size=0.35, lifetime=[0.7, 0.8], speed=[0.1, 0.3], direction=0, spread=40, burst=3,
                    duration=0.7),
            {"type": "shot_explode"}],
            "children": [one(n, a, True) for n, a in enumerate(pellets)]}
    write_json("templates/enemies/shots/%s.json" % key, {"object": root})


def burst_template(rel, name, values, extra_children=None):
    o = {"name": name, "components": [emitter(**values), {"type": "shot_explode"}]}
    if extra_children:
        o["children"] = extra_children
    write_json(rel, {"object": o})


def effect_templates():
    spark = dict(sprite="weapons/fx/spark", start_color="#ffd0c0ff", end_color="#d3504a00", fade_start=0.3,
                 start_size=0.12, end_size=0.04, lifetime=[0.1, 0.2], speed=[1.0, 3.0], spread=360, drag=3, burst=7,
                 rate=0, duration=0.05, sorting_order=2)
    burst_template("templates/enemies/impacts/spark.json", "EnemyImpact_spark", spark)
    burst_template("templates/enemies/impacts/hex.json", "EnemyImpact_hex",
                   dict(spark, start_color="#c89ad8ff", end_color="#5b2d6e00", burst=10))
    burst_template("templates/enemies/impacts/bile.json", "EnemyImpact_bile",
                   dict(spark, sprite="weapons/fx/chip", start_color="#ff6a4aff", end_color="#8f2f3700",
                        start_size=0.2, end_size=0.4, burst=12, speed=[0.8, 2.5]))
    # A hit on an enemy: red chips and a white spark.
    burst_template("templates/enemies/dmg_particles.json", "DmgParticles",
                   dict(spark, sprite="weapons/fx/chip", start_color="#d3504aff", end_color="#8f2f3700",
                        start_size=0.1, end_size=0.05, burst=8, speed=[1.0, 2.5], lifetime=[0.15, 0.3]))
    # Death, once per orb: a puff of dark smoke and blood.
    burst_template("templates/enemies/die_particles.json", "DieParticles",
                   dict(sprite="weapons/fx/puff", start_color="#575068c0", end_color="#2a233300", fade_start=0.2,
                        start_size=0.25, end_size=0.5, lifetime=[0.4, 0.7], speed=[0.5, 1.5], spread=360, drag=2,
                        burst=10, rate=0, duration=0.05, sorting_order=2),
                   [{"name": "Blood", "components": [emitter(
                       sprite="weapons/fx/chip", start_color="#8f2f37ff", end_color="#8f2f3700", fade_start=0.6,
                       start_size=0.12, end_size=0.08, lifetime=[0.5, 0.9], speed=[1.0, 3.0], spread=360, drag=4,
                       burst=12, rate=0, duration=0.05, sorting_order=1)]}])
    # The killing hit's burst and a skull that rises and fades; it lives under the enemy's
    # bar group and goes with the enemy.
    write_json("templates/enemies/die_anim.json", {"object": {
        "name": "DieAnim", "components": [{"type": "Animator", "controller": "enemy_die"}],
        "children": [{"name": "Burst", "components": [sr("enemies/fx/burst", "Effects", 4)]},
                     {"name": "Skull", "components": [sr("enemies/fx/skull", "Overlay", 4, color="#ffffff00")]}]}})
    write_json("templates/enemies/damage_number.json", {"object": {
        "name": "DamageNumber", "components": [
            {"type": "Text", "text": "0", "font_size": 8, "color": "#f4cf57", "shadow": True,
             "sorting_layer": "Overlay", "sorting_order": 6},
            {"type": "FloatingText", "DestroyTime": 0.9},
            {"type": "Animator", "controller": "damage_number"}]}})


ORBS = [  # key, sprite, exp, randomDev, glow colour
    ("small", "orb_small", 3, 1, "#8fe8ff50"),
    ("large", "orb_large", 6, 2, "#8fe8ff70"),
    ("gold", "orb_gold", 10, 2, "#f4cf5770"),
]


def orb_templates():
    for key, sprite, exp, dev, glow in ORBS:
        write_json("templates/enemies/orbs/%s.json" % key, {"object": {
            "name": "ExpOrb_" + key, "layer": "Item", "components": [
                sr("enemies/fx/" + sprite, "Effects", 3),
                {"type": "CircleCollider", "radius": 0.2, "is_trigger": True},
                {"type": "loot_follow", "exp": exp, "randomDev": dev},
                {"type": "Animator", "controller": "exp_orb"}],
            "children": [{"name": "Glow", "components": [sr("weapons/glow", "Effects", 2, color=glow)]}]}})


def barrier_template():
    for key, sprite in (("row", "barrier_row"), ("column", "barrier_column")):
        size = [2, 1] if key == "row" else [1, 2]
        write_json("templates/enemies/barrier_%s.json" % key, {"object": {
            "name": "Barrier", "tag": "wall", "layer": "Wall", "active": False, "components": [
                sr("enemies/fx/" + sprite, "Objects", 2), {"type": "BoxCollider", "size": size}]}})


def templates():
    body_template()
    for mover in MOVERS:
        body_template(mover)
    cone_template()
    enemy_template()
    for key, name, look, speed, damage, pellets, _sound, _rows in GUNS:
        shot_template(key, name, look, speed, damage, pellets)
    effect_templates()
    orb_templates()
    barrier_template()


# ---- the bestiary ------------------------------------------------------------------------

def cos_d(a):
    return math.cos(math.radians(a))


def sin_d(a):
    return math.sin(math.radians(a))


def bestiary():
    """scenes/bestiary.json: every enemy kind with its frames, the guns with their shots and
    the ammunition they leave, the orbs, bars, cones and effects, at the art's own pixel size
    (`gatecrawl --scene bestiary`), for looking the art over. The enemies here are pictures,
    not brains: nothing rolls or moves."""
    objs = [{"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 6.75}]},
            {"name": "Floor", "components": [sr("rooms/floor", "Floor")]}]

    def at(name, sprite, x, y, layer="Characters", order=0, **extra):
        o = {"name": name, "position": [round(x, 4), round(y, 4), 0], "components": [sr(sprite, layer, order)]}
        o.update(extra)
        return o

    def label(text, x, y, colour="#f2ece0"):
        return {"name": "Label_" + text, "position": [round(x, 4), round(y, 4), 0], "components": [
            {"type": "Text", "text": text, "font_size": 8, "color": colour, "shadow": True,
             "sorting_layer": "Overlay"}]}

    for i, (key, name, *_rest) in enumerate(KINDS):
        x = -10.8 + 2.4 * i
        s = "enemies/" + key
        objs.append(label(name, x, 6.25 if i % 2 == 0 else 5.7))
        live = at("Live_" + key, s + "/idle", x, 4.9)
        live["components"].append({"type": "Animator", "controller": "enemy_" + key})
        objs.append(live)
        for f in range(4):
            objs.append(at("Walk%d_%s" % (f, key), "%s/walk:%d" % (s, f), x - 0.55 + 1.1 * (f % 2), 3.5 - 1.2 * (f // 2)))
        objs.append(at("Shoot_" + key, s + "/shoot:0", x - 0.55, 1.1))
        objs.append(at("Hurt_" + key, s + "/hurt:0", x + 0.55, 1.1))
        objs.append(at("Death1_" + key, s + "/death:1", x - 0.55, -0.1))
        objs.append(at("Death4_" + key, s + "/death:4", x + 0.55, -0.1))

    # The guns, each over its projectile and the ammunition box it drops.
    ammo = ["pistol", "rifle", "shotgun", "blaster", "shuriken", "tomahawk", "flegma"]
    looks = {g[0]: g[2] for g in GUNS}
    for i, (key, *_rest) in enumerate(GUNS):
        x = -10.8 + 1.45 * i
        objs.append(at("Gun_" + key, "enemies/guns/" + key, x, -1.5, "Objects"))
        objs.append(at("Shot_" + key, "enemies/shots/" + looks[key], x, -2.4, "Effects"))
        objs.append(at("Ammo_" + key, "weapons/ammo/" + ammo[i], x, -3.3, "Objects"))
    # Orbs, the death burst, the skull, the bar pieces.
    for i, (key, sprite, *_r) in enumerate(ORBS):
        objs.append(at("Orb_" + key, "enemies/fx/" + sprite, -10.8 + 0.8 * i, -4.5, "Effects", 3))
        objs.append(at("OrbGlow_" + key, "weapons/glow", -10.8 + 0.8 * i, -4.5, "Effects", 2))
        objs[-1]["components"][0]["color"] = ORBS[i][4]
    for f in range(5):
        objs.append(at("Burst%d" % f, "enemies/fx/burst:%d" % f, -8.0 + 1.0 * f, -4.5, "Effects"))
    objs.append(at("Skull", "enemies/fx/skull", -3.0, -4.5, "Effects"))
    objs.append(at("BarFrame", "enemies/fx/bar_frame", -10.8, -5.6, "Overlay"))
    objs.append(at("BarOrange", "enemies/fx/bar_orange", -10.7375, -5.6, "Overlay", 1, scale=[1, 0.5, 1]))
    objs.append(at("BarRed", "enemies/fx/bar_red", -10.7375, -5.6, "Overlay", 2, scale=[1, 0.5, 1]))
    objs.append(at("BarrierRow", "enemies/fx/barrier_row", -7.5, -5.7, "Objects"))
    objs.append(at("BarrierColumn", "enemies/fx/barrier_column", -1.5, -5.3, "Objects"))
    objs.append(label("12", -5.4, -5.6, "#f4cf57"))
    objs.append({"name": "Hits", "position": [-4.2, -5.6, 0], "components": [emitter(
        sprite="weapons/fx/chip", start_color="#d3504aff", end_color="#8f2f3700", fade_start=0.3, start_size=0.1,
        end_size=0.05, lifetime=[0.15, 0.3], speed=[1.0, 2.5], spread=360, drag=3, rate=30, burst=0, looping=True,
        duration=1, play_on_start=True, radius=0, sorting_order=2)]})

    # Three enemies as they stand in a room: patrolling (blue), searching (orange), chasing
    # (red), each with its gun turned along its cone and its bars over its head.
    for n, (key, gun, mat, angle, health, trail) in enumerate([
            ("grunt", "pistol", "cone_blue", -20, 1.0, 1.0), ("cultist", "blaster", "cone_orange", 15, 0.6, 0.8),
            ("ironclad", "bile", "cone_red", -35, 0.3, 0.55)]):
        x, y = 1.0 + 3.8 * n, -2.2 - 1.3 * n
        gx, gy = x + GUN_HAND[0], y + GUN_HAND[1]
        objs.append({"name": "Cone_" + key, "position": [gx, gy, 0], "components": [
            {"type": "MeshRenderer", "material": mat, "sorting_layer": "Floor", "sorting_order": 5},
            {"type": "FanMesh", "direction": angle, "fov": 30, "distance": 4.5, "rays": 50}]})
        objs.append(at("Enemy_" + key, "enemies/%s/idle" % key, x, y, "Characters", 2))
        objs.append({"name": "Gun_" + key + "_held", "position": [gx, gy, 0], "rotation": [0, 0, angle],
                     "children": [at("Image", "enemies/guns/" + gun, 0, 0, "Characters", 3)]})
        objs.append(at("Mark_" + key, "enemies/fx/marker", gx + 2.5 * cos_d(angle), gy + 2.5 * sin_d(angle), "Effects"))
        bar_y = y + 0.72
        objs.append(at("Frame_" + key, "enemies/fx/bar_frame", x - 0.5625, bar_y, "Overlay"))
        objs.append(at("Orange_" + key, "enemies/fx/bar_orange", x - 0.5, bar_y, "Overlay", 1, scale=[trail, 0.5, 1]))
        objs.append(at("Red_" + key, "enemies/fx/bar_red", x - 0.5, bar_y, "Overlay", 2, scale=[health, 0.5, 1]))
    write_json("scenes/bestiary.json", {"objects": objs})


def main():
    for k in KINDS:
        kind_sprite(*k)
        kind_controller(k[0], k[2])
    gun_sprites()
    shot_sprites()
    fx_sprites()
    other_controllers()
    sounds()
    templates()
    bestiary()


if __name__ == "__main__":
    main()
