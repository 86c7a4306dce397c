#!/usr/bin/env python3
"""Writes the room props from their tables: the art of the breakable props (a crate, a pot, a
jug), the explosive barrel, their shadow and the barrel's explosion (sprites), the animation
controllers that break a prop and play the explosion, and the templates of every prop, the
barrel and the explosion. Run it from the repository root after changing a table; the files it
writes are ordinary asset files.

    python3 tools/make_prop_assets.py

A prop breaks into the pieces of its own picture: the tool cuts the standing sprite into small
chunks and throws them outward over a few frames until they lie on the floor around its base,
so every prop breaks the same way without drawing each break by hand.
"""
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # regenerating leaves nothing behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_writing import frame_text, sprite_head, write, write_json  # noqa: E402

# Every breakable prop may drop one of these, by index: the shop unlocks index i through the
# settings key "unlock_" + i, so the order is fixed.
DROPS = ["items/world/health_potion", "items/world/shield_potion", "weapons/ammo/pistol", "weapons/ammo/shotgun"]

# The state every breakable prop's controller plays when it breaks.
BREAK_STATE = "broken"

# Frames of the props: 24 x 20, the prop standing on row 17 in the middle, so its pieces have
# room to land around it. Palette keys: k outline, g/F/f/h wood from light to dark, w sand,
# P/o/h clay, b/B blue glaze, W white, r/R red, y yellow.
FRAME_W, FRAME_H = 24, 20
BASE_ROW = 17

CRATE = [
    ".kkkkkkkkkkkkkk.",
    ".kwggggggggggwk.",
    ".kgkkkkkkkkkkgk.",
    ".kgkFFFFFFggkgk.",
    ".kgkFFFFFggFkgk.",
    ".kgkFFFFggFFkgk.",
    ".kgkFFFggFFFkgk.",
    ".kgkFFggFFFFkgk.",
    ".kgkFggFFFFFkgk.",
    ".kgkggFFFFFFkgk.",
    ".kgkkkkkkkkkkgk.",
    ".kwggggggggggwk.",
    ".kffffffffffffk.",
    "..kkkkkkkkkkkk..",
]
# A clay pot: a round belly, a narrow neck and a rim, lit from the upper left.
POT = [
    "...kkkkkk...",
    "..kPPPPPPk..",
    "...kffffk...",
    "...kPoPPk...",
    "..kPoPPPPk..",
    ".kPoWPPPPhk.",
    "kPoWPPPPPPhk",
    "kPoPPPPPPPhk",
    "kPPhhhhhhPhk",
    "kPPPPPPPPhhk",
    ".kPPPPPPhhk.",
    ".khPPPPhhhk.",
    "..khhhhhhk..",
    "...kkkkkk...",
]
# A blue glazed jug with a handle on its right.
JUG = [
    "...kkkk.....",
    "..kWBBBk....",
    "...kbbk.....",
    "...kBBkkkk..",
    "..kBWBBbk.k.",
    ".kBWBBBBbk.k",
    ".kBWBBBBbk.k",
    ".kBBBBBBbkk.",
    ".kBBBBBBbk..",
    ".kwwwwwwwk..",
    ".kBBBBBBbk..",
    "..kBBBBbk...",
    "..kbbbbbk...",
    "...kkkkk....",
]
# The explosive barrel: red staves, iron hoops, a hazard flame on a yellow band.
BARREL = [
    "..kkkkkkkkkk..",
    ".kSlllllllllk.",
    ".kRRRRRRRRRRk.",
    "kRWRRRRRRRRrrk",
    "klSllllllllSsk",
    "kRWRRRRRRRRrrk",
    "kyyyyykkyyyyok",
    "kyyyykRkkyyyok",
    "kyyykRoRkyyyok",
    "kyyykoWoRkyyok",
    "kyyyykkkkyyyok",
    "kRWRRRRRRRRrrk",
    "klSllllllllSsk",
    "kRWRRRRRRRRrrk",
    ".kRRRRRRRRRrk.",
    ".krrrrrrrrrrk.",
    "..kkkkkkkkkk..",
]

# What lighter colours darken to on a broken piece: the inside of the wood and the fired clay.
DARKER = {"W": "w", "w": "g", "g": "F", "F": "f", "f": "e", "P": "h", "o": "P", "B": "b", "y": "o", "R": "r", "l": "S"}

# key: display name, standing art, chunk size of its pieces, break sound, chip colours for the
# debris burst (start, end), shadow width in pixels.
PROPS = {
    "crate": ("Crate", CRATE, 4, "crate_break", ("#7d6450ff", "#45362c00"), 16),
    "pot": ("Pot", POT, 3, "pot_break", ("#c98f6aff", "#5a3b2e00"), 13),
    "jug": ("Jug", JUG, 3, "glass_break", ("#5f93d6ff", "#2f4f8a00"), 12),
}
BREAK_FRAMES = 4  # after the standing frame: burst, flying, landing, lying
BREAK_FPS = 16

# The explosion: a 48 x 48 fireball (three units across) in nine frames.
BLAST_SIZE = 48
BLAST_FRAMES = 9
BLAST_FPS = 18
BLAST_RADIUS = 5  # the barrel's blast radius, world units (the component's default)
FILE_KEYS = {
    "1": "#17121c60",  # shadow
    "2": "#8a84a0c0",  # light smoke
    "3": "#575068c0",  # smoke
    "4": "#3d3549a0",  # dark smoke
    "5": "#2a233380",  # thin smoke
}


def blank(w=FRAME_W, h=FRAME_H):
    return [["."] * w for _ in range(h)]


def placed(art):
    """The standing prop's pixels in the frame: (x, y) -> key, standing on BASE_ROW."""
    h, w = len(art), len(art[0])
    left, top = (FRAME_W - w) // 2, BASE_ROW - h + 1
    return {(left + x, top + y): c for y, row in enumerate(art) for x, c in enumerate(row) if c != "."}


def standing(art):
    grid = blank()
    for (x, y), c in placed(art).items():
        grid[y][x] = c
    return ["".join(r) for r in grid]


def break_frames(key, art, chunk):
    """The prop flying apart: its chunks move out from the middle and drop to the floor band
    around the base, turning darker as they land; a few smallest bits vanish into dust."""
    pixels = placed(art)
    rng = random.Random(key)
    xs = [x for x, _ in pixels]
    ys = [y for _, y in pixels]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    chunks = {}
    for (x, y), c in pixels.items():
        chunks.setdefault((x // chunk, y // chunk), {})[(x, y)] = c
    pieces = []
    for (gx, gy), px in sorted(chunks.items()):
        mx = sum(x for x, _ in px) / len(px)
        my = sum(y for _, y in px) / len(px)
        out = (mx - cx) * 0.6 + rng.uniform(-1.5, 1.5)
        # Where it lands: beside the base, spread sideways, within the lowest rows.
        land_x = round(out * 1.4)
        land_y = round(BASE_ROW - rng.uniform(0, 4) - my)
        pieces.append((px, land_x, land_y, len(px) < chunk, rng.uniform(0.8, 1.2)))
    frames = []
    for f in range(1, BREAK_FRAMES + 1):
        t = f / BREAK_FRAMES
        grid = blank()
        # Later (lower) pieces over earlier ones, like things lying on the floor.
        for px, land_x, land_y, small, pace in sorted(pieces, key=lambda p: p[2]):
            if small and f == BREAK_FRAMES:
                continue
            s = min(1.0, t * pace)
            # Out fast, then down: a short hop up in the first frames.
            hop = -2.5 * math.sin(math.pi * min(1.0, s * 1.3)) if f < BREAK_FRAMES else 0
            dx = round(land_x * s)
            dy = round(land_y * s * s + hop)
            for (x, y), c in px.items():
                nx, ny = x + dx, y + dy
                if 0 <= nx < FRAME_W and 0 <= ny < FRAME_H:
                    grid[ny][nx] = DARKER.get(c, c) if f >= BREAK_FRAMES - 1 and c != "k" else c
        frames.append(["".join(r) for r in grid])
    return frames


def shadow():
    w, h = 18, 6
    rows = []
    for y in range(h):
        row = ""
        for x in range(w):
            dx, dy = (x - (w - 1) / 2) / (w / 2), (y - (h - 1) / 2) / (h / 2)
            row += "1" if dx * dx + dy * dy <= 1 else "."
        rows.append(row)
    return rows


def blast_frames():
    """The fireball: a white flash that swells into a yellow and orange ball with a red rim,
    then shrinks to embers while puffs of smoke roll out of it and thin away. The wobble of the
    rim and the puffs come from a fixed seed, so every explosion is the same drawing."""
    rng = random.Random(7)
    n = BLAST_SIZE
    c = (n - 1) / 2
    lobes = [(rng.uniform(0, 2 * math.pi), rng.randint(3, 6), rng.uniform(0.05, 0.1)) for _ in range(3)]
    puffs = []
    for i in range(10):
        a = 2 * math.pi * i / 10 + rng.uniform(-0.25, 0.25)
        puffs.append((a, rng.uniform(0.3, 0.45), rng.uniform(0.24, 0.32)))
    frames = []
    for f in range(BLAST_FRAMES):
        t = f / (BLAST_FRAMES - 1)
        # The fire grows for the first half and burns down in the second.
        fire = 0.3 + 0.5 * (1 - (1 - min(t, 0.5) / 0.5) ** 2) - max(0.0, t - 0.5) * 1.3
        grid = []
        for y in range(n):
            row = ""
            for x in range(n):
                dx, dy = (x - c) / (n / 2), (y - c) / (n / 2)
                d = math.hypot(dx, dy)
                a = math.atan2(dy, dx)
                wob = 1 + sum(amp * math.sin(k * a + ph + f * 0.6) for ph, k, amp in lobes)
                key = "."
                # Smoke behind the fire: puffs that roll outward and up, swell, then thin.
                if t >= 0.3:
                    st = (t - 0.3) / 0.7
                    for pa, pd, pr in puffs:
                        px = math.cos(pa) * (pd + 0.3 * st)
                        py = math.sin(pa) * (pd + 0.3 * st) - 0.25 * st
                        rr = pr * (0.8 + 0.6 * st) * (1 - 0.5 * st * st)
                        q = math.hypot(dx - px, dy - py) / rr
                        if q <= 1:
                            lit = (dy - py) < -0.35 * rr
                            if st > 0.85:
                                key = "5"
                            elif lit:
                                key = "2"
                            else:
                                key = "3" if q < 0.75 else "4"
                            break
                r = d / (fire * wob) if fire > 0 else 2
                if r <= 1:
                    heat = (1 - r) * (1.3 - 0.8 * t)
                    if f == 0:
                        key = "W" if r < 0.7 else "y"
                    elif heat > 0.8:
                        key = "W"
                    elif heat > 0.5:
                        key = "y"
                    elif heat > 0.28:
                        key = "o"
                    elif heat > 0.12:
                        key = "R"
                    else:
                        key = "r"
                row += key
            grid.append(row)
        frames.append(grid)
    return frames


def sprites():
    out = sprite_head(["The room props: breakable crate, pot and jug (standing, then breaking apart), the",
                       "explosive barrel, the shadow under them and the barrel's explosion."], __file__,
                      FILE_KEYS.items())
    for key, (_, art, chunk, _, _, _) in PROPS.items():
        out.append("sprite " + key)
        out.append(frame_text(standing(art)))
        for rows in break_frames(key, art, chunk):
            out.append(frame_text(rows))
    out.append("sprite barrel")
    out.append(frame_text(standing(BARREL)))
    out.append("sprite shadow")
    out.append(frame_text(shadow()))
    out.append("sprite explosion")
    for rows in blast_frames():
        out.append(frame_text(rows))
    write("sprites/props.sprite", "\n".join(out))


def anims():
    for key in PROPS:
        frames = ["props/%s:%d" % (key, f) for f in range(1, BREAK_FRAMES + 1)]
        write_json("anims/prop_%s.json" % key, {
            "default_state": "standing",
            "states": {
                "standing": {"tracks": [{"property": "sprite", "keys": [[0, "props/%s:0" % key]]}]},
                BREAK_STATE: {
                    "duration": BREAK_FRAMES / BREAK_FPS, "loop": False,
                    "tracks": [{"property": "sprite", "frames": frames, "fps": BREAK_FPS},
                               {"property": "active", "target": "Debris", "keys": [[0, True]]}]},
            }})
    duration = BLAST_FRAMES / BLAST_FPS
    write_json("anims/prop_explosion.json", {
        "default_state": "blast",
        "states": {"blast": {
            "duration": duration, "loop": False,
            "tracks": [
                {"property": "sprite", "target": "Fire",
                 "frames": ["props/explosion:%d" % f for f in range(BLAST_FRAMES)], "fps": BLAST_FPS},
                {"property": "drawn", "target": "Fire", "keys": [[0, True], [duration, False]]},
                {"property": "color", "target": "Glow",
                 "keys": [[0, "#fff0c0c0"], [0.12, "#f4a04080"], [duration, "#d3504a00"]]},
                {"property": "scale", "target": "Glow", "keys": [[0, [3, 3, 1]], [0.15, [4.5, 4.5, 1]], [duration, [5, 5, 1]]]},
            ]}}})


def emitter(sprite, start, end, size, lifetime, speed, burst, layer_order, **more):
    e = {"type": "ParticleEmitter", "sprite": sprite, "start_color": start, "end_color": end,
         "start_size": size[0], "end_size": size[1], "lifetime": lifetime, "speed": speed, "spread": 360,
         "burst": burst, "rate": 0, "duration": 0.05, "play_on_start": True, "sorting_layer": "Effects",
         "sorting_order": layer_order}
    e.update(more)
    return e


def shadow_child(width_px):
    return {"name": "Shadow", "id": "shadow", "position": [0, -0.5, 0], "scale": [width_px / 18, 1, 1],
            "components": [{"type": "SpriteRenderer", "sprite": "props/shadow", "sorting_layer": "Floor",
                            "sorting_order": 30}]}


def prop(key):
    name, art, _, sound, (chip_start, chip_end), shadow_w = PROPS[key]
    h = len(art) / 16
    # Solid where the prop stands on the floor; the trigger a little wider, so an enemy walking
    # into it (a solid body against a solid prop gives no trigger contact) breaks it.
    body = [0.8 if key == "crate" else 0.6, 0.55]
    offset = [0, -0.28]
    write_json("templates/props/%s.json" % key, {"object": {
        "name": name, "tag": "dest_object", "layer": "Prop",
        "components": [
            {"type": "SpriteRenderer", "sprite": "props/%s:0" % key, "sorting_layer": "Objects"},
            {"type": "Animator", "controller": "prop_" + key},
            {"type": "BoxCollider", "size": body, "offset": offset},
            {"type": "BoxCollider", "size": [body[0] + 0.2, body[1] + 0.2], "offset": offset, "is_trigger": True},
            {"type": "destruction_object", "Name_of_destAnim": BREAK_STATE, "Name_of_destSound": sound,
             "canDrop": True, "Items": DROPS, "shadow": "shadow"},
        ],
        "children": [
            shadow_child(shadow_w),
            # Chips and dust thrown up as it breaks: switched on by the break animation, they
            # burst once when they start.
            {"name": "Debris", "active": False, "position": [0, -0.5 + h / 2, 0], "children": [
                {"name": "Chips", "components": [emitter("weapons/fx/chip", chip_start, chip_end, [0.14, 0.08],
                                                         [0.3, 0.6], [1.5, 4.0], 12, 3, drag=5,
                                                         gravity=[0, -6])]},
                {"name": "Dust", "components": [emitter("weapons/fx/puff", "#c8b49690", "#8a84a000", [0.3, 0.6],
                                                        [0.4, 0.7], [0.3, 1.2], 6, 2, drag=3, radius=0.25)]},
            ]},
        ]}})


def barrel():
    write_json("templates/props/barrel.json", {"object": {
        "name": "Barrel", "tag": "dest_object", "layer": "Prop",
        "components": [
            {"type": "SpriteRenderer", "sprite": "props/barrel", "sorting_layer": "Objects"},
            # One collider: shots stop at it (and set it off), the player and enemies walk round it.
            {"type": "BoxCollider", "size": [0.75, 0.6], "offset": [0, -0.2]},
            {"type": "ExplodeObject", "radius": BLAST_RADIUS, "explosionEffect": "props/explosion"},
        ],
        "children": [shadow_child(16)]}})


def explosion():
    """The blast where the barrel stood: a scorch on the floor that fades over a few seconds,
    and over it the fire, its light, sparks and smoke, which go after two seconds."""
    write_json("templates/props/explosion.json", {"object": {
        "name": "Explosion",
        "scale": [1.6, 1.6, 1],
        "components": [
            {"type": "SpriteRenderer", "sprite": "fx/scorch", "sorting_layer": "Floor", "sorting_order": 25},
            {"type": "RandomSprite", "sprite": ["fx/scorch:0", "fx/scorch:1", "fx/scorch:2"]},
            {"type": "Animator", "controller": "floor_mark_fade"},
            {"type": "destroy"},
        ],
        "children": [{
            "name": "Blast", "scale": [0.75, 0.75, 1],
            "components": [{"type": "Animator", "controller": "prop_explosion"}, {"type": "ParticleDamasge"}],
            "children": [
                {"name": "Glow", "position": [0, 0.3, 0], "components": [
                    {"type": "SpriteRenderer", "sprite": "weapons/glow", "color": "#fff0c0c0",
                     "sorting_layer": "Effects", "sorting_order": 1}]},
                {"name": "Fire", "position": [0, 0.4, 0], "components": [
                    {"type": "SpriteRenderer", "sprite": "props/explosion:0", "sorting_layer": "Effects",
                     "sorting_order": 5}]},
                {"name": "Sparks", "components": [
                    emitter("weapons/fx/spark", "#fff0c0ff", "#d9822b00", [0.2, 0.06], [0.3, 0.7], [4, 10], 28, 6,
                            drag=4)]},
                {"name": "Embers", "components": [
                    emitter("weapons/fx/chip", "#f4cf57ff", "#8f2f3700", [0.1, 0.05], [0.6, 1.1], [1.5, 5], 16, 6,
                            drag=2.5, gravity=[0, -3])]},
                {"name": "Smoke", "position": [0, 0.4, 0], "components": [
                    emitter("weapons/fx/puff", "#575068c0", "#2a233300", [0.5, 1.2], [1.0, 1.8], [0.4, 1.4], 14, 4,
                            fade_start=0.3, drag=1.5, radius=0.6, gravity=[0, 0.8])]},
            ]}]}})


def main():
    sprites()
    anims()
    for key in PROPS:
        prop(key)
    barrel()
    explosion()


if __name__ == "__main__":
    main()
