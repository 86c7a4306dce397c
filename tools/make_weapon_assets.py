#!/usr/bin/env python3
"""Writes the weapon content from one table: the floor icons, ammunition boxes and HUD pieces
(sprites), and the templates of every weapon's pick-up, projectile, impact effect, ammunition
pick-up and backpack entry. The hand-drawn art it builds on is sprites/weapons/held.sprite,
shots.sprite and fx.sprite. Run it from the repository root after changing the table or
that art; the files it writes are ordinary asset files.

    python3 tools/make_weapon_assets.py
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # regenerating leaves no __pycache__ beside the tools
from asset_writing import ROOT, write, write_json  # noqa: E402

# The catalogue, in the order the weapon manager's per-index rules expect.
# key, display name, damage, reload s, magazine, reserve on a fresh pick-up, shot speed,
# ammunition box amount, the box's colour key.
WEAPONS = [
    ("pistol",   "Pistol",    10, 1.0,  8, 16, 14,  16, "y"),
    ("rifle",    "Rifle",      8, 1.6, 30, 60, 16,  30, "o"),
    ("shotgun",  "Shotgun",    7, 2.0,  6, 12, 11,   6, "R"),
    ("blaster",  "Blaster",   12, 1.8, 12,  1, 10,   1, "B"),
    ("shuriken", "Shuriken",  15, 0.5,  1,  0, 12,   1, "l"),
    ("tomahawk", "Tomahawk",  25, 0.5,  1,  0,  9,   1, "w"),
    ("flegma",   "Flegma",    12, 0.5,  1,  0,  8,   1, "q"),
    ("sniper",   "Sniper",    45, 2.2,  5, 10, 30,   5, "W"),
    ("rocket",   "Bazooka",   60, 2.5,  1,  3,  8,   2, "r"),
    ("carbine",  "Carbine",    6, 1.3, 40, 80, 18,  40, "P"),
    ("dart",     "Blowpipe",  18, 1.2,  3,  9, 15,   6, "G"),
    ("magnum",   "Magnum",    22, 1.4,  6, 12, 18,   6, "p"),
]

# What each projectile looks like and leaves: shot sprite (None: the held sprite, spun),
# tag, collider size, trail colour, light colour (None: no light), impact kind.
SHOTS = {
    "pistol":   ("weapons/shots/bullet", "bullet", [0.2, 0.12], "#f4cf57c0", "#f4cf5760", "spark"),
    "rifle":    ("weapons/shots/bullet", "bullet", [0.2, 0.12], "#d9822bc0", "#f4cf5760", "spark"),
    "shotgun":  ("weapons/shots/pellet", "bullet", [0.12, 0.12], "#f4cf57a0", None, "pellet"),
    "blaster":  ("weapons/shots/bolt", "bullet", [0.22, 0.14], "#5f93d6e0", "#5f93d680", "energy"),
    "shuriken": (None, "shuriken", [0.18, 0.18], "#8a84a080", None, "metal"),
    "tomahawk": (None, "tomahawk", [0.18, 0.18], "#c8b49680", None, "metal"),
    "flegma":   ("weapons/shots/goo", "flegma", [0.18, 0.18], "#8fc46ac0", "#8fc46a50", "goo"),
    "sniper":   ("weapons/shots/round", "bullet", [0.24, 0.1], "#f2ece0e0", "#f2ece060", "spark"),
    "rocket":   ("weapons/shots/rocket", "bullet", [0.24, 0.14], "#8a84a0c0", "#d9822b80", "explosion"),
    "carbine":  ("weapons/shots/bullet", "bullet", [0.2, 0.12], "#d9822bc0", "#f4cf5760", "spark"),
    "dart":     ("weapons/shots/dart", "bullet", [0.2, 0.1], "#c8b49680", None, "chip"),
    "magnum":   ("weapons/shots/bullet", "bullet", [0.22, 0.14], "#f2ece0c0", "#f4cf5770", "spark"),
}
SHOTGUN_PELLETS = [-12, -6, 0, 6, 12]  # degrees off the aim

# Impact effects: particle sprite, colours, burst, speed, lifetime, sizes.
IMPACTS = {
    "spark":     ("weapons/fx/spark", "#f4cf57ff", "#d9822b00", 7, [1.0, 3.0], [0.1, 0.25], 0.12, 0.04),
    "pellet":    ("weapons/fx/spark", "#f4cf57ff", "#d9822b00", 4, [0.8, 2.0], [0.08, 0.18], 0.1, 0.03),
    "energy":    ("weapons/fx/spark", "#f2ece0ff", "#5f93d600", 10, [1.0, 3.5], [0.15, 0.3], 0.14, 0.04),
    "metal":     ("weapons/fx/spark", "#f2ece0ff", "#8a84a000", 8, [1.5, 3.5], [0.1, 0.2], 0.12, 0.04),
    "goo":       ("weapons/fx/chip", "#8fc46aff", "#4e8a4c00", 12, [0.8, 2.5], [0.2, 0.45], 0.12, 0.06),
    "explosion": ("weapons/fx/puff", "#f4cf57ff", "#3d354900", 18, [1.0, 4.0], [0.3, 0.6], 0.5, 0.15),
    "chip":      ("weapons/fx/chip", "#c8b496ff", "#7d645000", 5, [0.8, 2.0], [0.15, 0.3], 0.08, 0.03),
}


def read_sprites(rel):
    """The sprites of a sprite file as {name: (pivot, [rows of frame 0])}."""
    sprites, name, pivot, rows = {}, None, "0.5 0.5", None
    for line in open(os.path.join(ROOT, rel)):
        line = line.rstrip("\n")
        if line.startswith("sprite "):
            name, pivot, rows = line.split()[1], "0.5 0.5", None
        elif line.startswith("pivot "):
            pivot = line[6:]
        elif line.strip() == "frame":
            rows = []
            if name not in sprites:
                sprites[name] = (pivot, rows)
        elif rows is not None and line.strip() and not line.startswith("#"):
            rows.append(line)
        elif not line.strip():
            rows = None
    return sprites


def pad(rows, w, h):
    """rows centred on a w x h frame of transparency."""
    left, top = (w - len(rows[0])) // 2, (h - len(rows)) // 2
    out = ["." * w for _ in range(h)]
    for y, row in enumerate(rows):
        out[top + y] = "." * left + row + "." * (w - left - len(row))
    return out


def frame(rows):
    return "frame\n" + "\n".join(rows) + "\n"


# ---- sprites -----------------------------------------------------------------------------

def floor_sprites(held):
    out = ["# Weapons lying on the floor, also the HUD icons: each held sprite centred on a 24 x 12",
           "# frame, so that the weapon panel draws every icon at the same scale. Written by",
           "# tools/make_weapon_assets.py from held.sprite.", "ppu 16", ""]
    for key, *_ in WEAPONS:
        out += ["sprite " + key, frame(pad(held[key][1], 24, 12))]
    write("sprites/weapons/floor.sprite", "\n".join(out))


AMMO_BOX = [
    "............",
    "..k.k.k.k...",
    ".kXkXkXkXk..",
    ".kXkXkXkXk..",
    "kkkkkkkkkkkk",
    "kSSSSSSSSSSk",
    "kSXXXXXXXXSk",
    "kSXWXXXXXXSk",
    "kSSSSSSSSSSk",
    "ksssssssssSk",
    "kkkkkkkkkkkk",
    "............",
]


def ammo_sprites():
    out = ["# Ammunition boxes, one per weapon: cartridge tips and a band in the weapon's colour.",
           "# Written by tools/make_weapon_assets.py.", "ppu 16", ""]
    for key, *rest in WEAPONS:
        colour = rest[-1]
        out += ["sprite " + key, frame([r.replace("X", colour) for r in AMMO_BOX])]
    write("sprites/weapons/ammo.sprite", "\n".join(out))


def ring(progress, size=11):
    """The reload ring: the part of the circle up to `progress` (0..1, clockwise from the top)
    in gold, the rest dark."""
    rows = []
    c = (size - 1) / 2
    for y in range(size):
        row = ""
        for x in range(size):
            dx, dy = x - c, c - y
            r = math.hypot(dx, dy)
            if r > c + 0.5 or r < c - 2.6:
                row += "."
                continue
            if r > c - 0.4:
                row += "k"
                continue
            angle = (math.degrees(math.atan2(dx, dy)) + 360) % 360
            row += "y" if angle <= progress * 360 + 0.01 else "s"
        rows.append(row)
    return rows


def ui_sprites():
    out = ["# The weapon HUD and the pieces near the weapon: the reload ring (eight frames, the",
           "# gold part growing clockwise) and its empty frame, the pick-up prompt (the E key, then a",
           "# tap mark for touch play), the weapon panel",
           "# and the magazine bar. Written by tools/make_weapon_assets.py.", "ppu 16", ""]
    out += ["sprite reload"] + [frame(ring((i + 1) / 8)) for i in range(8)]
    out += ["sprite reload_empty", frame(["." * 11] * 11)]
    out += ["sprite empty", frame(["." * 24] * 12)]
    out += ["sprite prompt", "pivot 0.5 0", frame([
        ".kkkkkkk.",
        "kWWWWWWWk",
        "kWWkkkWWk",
        "kWWkWWWWk",
        "kWWkkWWWk",
        "kWWkWWWWk",
        "kWWkkkWWk",
        "klWWWWWlk",
        ".kkkkkkk.",
        "...klk...",
        "....k....",
    ]), frame([
        # On a phone there are no keys: the second frame is the same cap with a tap mark (a
        # ring round a dot) for the on-screen TAKE button.
        ".kkkkkkk.",
        "kWWWWWWWk",
        "kWWkkkWWk",
        "kWkWWWkWk",
        "kWkWkWkWk",
        "kWkWWWkWk",
        "kWWkkkWWk",
        "klWWWWWlk",
        ".kkkkkkk.",
        "...klk...",
        "....k....",
    ])]
    w, h = 110, 30
    panel = []
    for y in range(h):
        row = ""
        for x in range(w):
            edge = x in (0, w - 1) or y in (0, h - 1)
            corner = (x in (0, w - 1)) and (y in (0, h - 1))
            rim = x in (1, w - 2) or y in (1, h - 2)
            row += "." if corner else "k" if edge else "S" if y == 1 else "s" if rim else "1"
        panel.append(row)
    out += ["sprite panel", "color 1 #17121ce0", frame(panel)]
    # The magazine bar: the trough, and the fill that the weapon manager scales along x.
    out += ["sprite mag_trough", frame(["k" * 44] + ["k" + "d" * 42 + "k"] * 2 + ["k" * 44])]
    out += ["sprite mag_fill", frame(["y" * 42, "o" * 42])]
    write("sprites/ui/weapon.sprite", "\n".join(out))


def glow_sprite():
    rows = []
    n = 16
    c = (n - 1) / 2
    for y in range(n):
        row = ""
        for x in range(n):
            r = math.hypot(x - c, y - c) / (n / 2)
            row += "." if r > 1 else "1" if r > 0.75 else "2" if r > 0.5 else "3" if r > 0.25 else "4"
        rows.append(row)
    text = ["# A soft round light, white so that a renderer's colour tints it. Written by",
            "# tools/make_weapon_assets.py.", "ppu 16", "color 1 #ffffff20", "color 2 #ffffff40",
            "color 3 #ffffff70", "color 4 #ffffffa0", "", "sprite glow", frame(rows)]
    write("sprites/weapons/glow.sprite", "\n".join(text))


# ---- templates ---------------------------------------------------------------------------

def prompt_children(label_y=0.55):
    """The prompt over a pick-up, with the world label above it; shown while the player stands on it."""
    return [{
        "name": "Prompt", "id": "prompt", "active": False, "position": [0, 0.45, 0],
        "components": [{"type": "SpriteRenderer", "sprite": "ui/weapon/prompt", "sorting_layer": "Overlay"}],
        "children": [{
            "name": "Label", "id": "label", "position": [0, label_y + 0.3, 0],
            "components": [{"type": "Text", "text": "", "font_size": 8, "color": "#f2ece0", "shadow": True,
                            "sorting_layer": "Overlay"}],
        }],
    }]


def pickup(i, key, name, magazine, reserve):
    write_json("templates/weapons/pickups/%s.json" % key, {"object": {
        "name": name, "tag": "gun", "layer": "Item",
        "components": [
            {"type": "SpriteRenderer", "sprite": "weapons/floor/" + key, "sorting_layer": "Objects",
             "sorting_order": -2},
            {"type": "BoxCollider", "size": [1.2, 0.7], "is_trigger": True},
            {"type": "gun_object", "number_of_gun": i + 1, "ammo": magazine, "maxammo": reserve,
             "magazine": magazine, "sprite": "prompt", "text": "label", "item_name": name},
        ],
        "children": prompt_children() + [ground_glow()],
    }})


def ground_glow():
    """A faint light under a pick-up, so that it stands out from the floor's pattern."""
    return {"name": "Glow", "scale": [1.6, 0.8, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "weapons/glow", "color": "#f4cf5760", "sorting_layer": "Floor",
         "sorting_order": 20}]}


def trail(colour, rate=60, size=0.08):
    return {"name": "Trail", "id": "trail", "components": [{
        "type": "ParticleEmitter", "start_color": colour, "end_color": colour[:7] + "00",
        "start_size": size, "end_size": size / 4, "lifetime": [0.1, 0.2], "speed": [0, 0.2],
        "spread": 360, "burst": 0, "rate": rate, "looping": True, "duration": 1, "play_on_start": True,
        "max_particles": 60, "sorting_layer": "Effects", "sorting_order": -1}]}


def light(colour, size=1.0):
    return {"name": "Light", "id": "light", "scale": [size, size, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "weapons/glow", "color": colour, "sorting_layer": "Effects",
         "sorting_order": -2}]}


def shot_dir(key, speed):
    return {"type": "shot_dir", "shot_explode": "weapons/impacts/" + SHOTS[key][5], "moveSpeed": speed,
            "damage": 0, "enemyOrBoss": False, "shot_particle": "trail", "shot_light": "light"}


def shot(i, key, name, speed):
    sprite, tag, box, trail_colour, light_colour, _ = SHOTS[key]
    comps = [{"type": "BoxCollider", "size": box, "is_trigger": True}, shot_dir(key, speed)]
    children = [trail(trail_colour, 30 if key == "rocket" else 60, 0.16 if key == "rocket" else 0.08)]
    if sprite is None:
        # A thrown weapon spins on a child, so that its flight keeps the aim; the child is
        # also the "light" that the impact switches off, which hides it where it lands.
        comps.append({"type": "thrown_gun_spawn"})
        comps.append({"type": "Animator", "controller": "thrown_spin"})
        children.append({"name": "Spin", "id": "light", "components": [
            {"type": "SpriteRenderer", "sprite": "weapons/held/" + key, "sorting_layer": "Effects"}]})
    else:
        comps.insert(0, {"type": "SpriteRenderer", "sprite": sprite, "sorting_layer": "Effects"})
        if key == "flegma":
            comps.append({"type": "thrown_gun_spawn"})
            comps.append({"type": "Animator", "controller": "goo_wobble"})
        if light_colour:
            children.append(light(light_colour, 0.5 if key != "rocket" else 0.8))
        else:
            children.append({"name": "Light", "id": "light"})
    root = {"name": name + "Shot", "tag": tag, "layer": "Projectile", "components": comps, "children": children}
    if key == "shotgun":
        root = shotgun_shot(speed)
    write_json("templates/weapons/shots/%s.json" % key, {"object": root})


def shotgun_shot(speed):
    """One copy per shot: a short-lived holder of five pellets fanned around the aim. Its
    smoke puff times it out: when the puff is gone the holder and the pellets still flying
    go with it, which gives the shotgun its short reach (about 10 units)."""
    sprite, tag, box, trail_colour, _, impact = SHOTS["shotgun"]
    pellets = []
    for n, angle in enumerate(SHOTGUN_PELLETS):
        pellets.append({
            "name": "Pellet%d" % n, "tag": tag, "layer": "Projectile", "rotation": [0, 0, angle],
            "components": [
                {"type": "SpriteRenderer", "sprite": sprite, "sorting_layer": "Effects"},
                {"type": "BoxCollider", "size": box, "is_trigger": True},
                dict(shot_dir("shotgun", speed), shot_particle="trail%d" % n, shot_light="light%d" % n),
            ],
            "children": [dict(trail(trail_colour, 40, 0.06), id="trail%d" % n),
                         {"name": "Light", "id": "light%d" % n}],
        })
    return {"name": "ShotgunShot", "layer": "Projectile", "components": [
        {"type": "ParticleEmitter", "sprite": "weapons/fx/puff", "start_color": "#c8b49660",
         "end_color": "#c8b49600", "start_size": 0.25, "end_size": 0.4, "lifetime": [0.4, 0.5],
         "speed": [0.1, 0.4], "direction": 0, "spread": 40, "burst": 3, "duration": 0.4,
         "sorting_layer": "Effects"},
        {"type": "shot_explode"}], "children": pellets}


# Impacts that leave a mark on the floor and make a sound of their own: the mark (drawn by
# tools/make_item_assets.py, one of its shapes at random), how it goes (an animation that
# fades it and removes it at its end, or a plain lifetime in seconds) and the sound (None:
# the projectile's own impact sound is enough).
MARKED_IMPACTS = {
    "explosion": ("fx/scorch", 3, "floor_mark_fade", "explosion2"),
    "goo": ("fx/splat", 2, 3.0, None),
}


def impact(kind):
    sprite, start, end, burst, speed, life, size0, size1 = IMPACTS[kind]
    burst_components = [
        {"type": "ParticleEmitter", "sprite": sprite, "start_color": start, "end_color": end,
         "fade_start": 0.3, "start_size": size0, "end_size": size1, "lifetime": life, "speed": speed,
         "spread": 360, "drag": 3, "burst": burst, "rate": 0, "duration": 0.05,
         "sorting_layer": "Effects", "sorting_order": 2},
        {"type": "shot_explode"}]
    if kind not in MARKED_IMPACTS:
        write_json("templates/weapons/impacts/%s.json" % kind, {"object": {
            "name": "Impact_" + kind, "components": burst_components}})
        return
    # The burst is a child that removes itself when it is done; the mark under it stays.
    mark, shapes, ending, sound = MARKED_IMPACTS[kind]
    components = [
        {"type": "SpriteRenderer", "sprite": mark, "sorting_layer": "Floor", "sorting_order": 25},
        {"type": "RandomSprite", "sprite": ["%s:%d" % (mark, i) for i in range(shapes)]}]
    if isinstance(ending, str):
        components += [{"type": "Animator", "controller": ending}, {"type": "destroy"}]
    else:
        components.append({"type": "destroy_afterTime", "time": ending})
    if sound:
        components.append({"type": "particle_sound", "Name_of_sound": sound})
    write_json("templates/weapons/impacts/%s.json" % kind, {"object": {
        "name": "Impact_" + kind, "components": components,
        "children": [{"name": "Burst", "components": burst_components}]}})


def ammo_pickup(i, key, name, amount):
    write_json("templates/weapons/ammo/%s.json" % key, {"object": {
        "name": name + "Ammo", "layer": "Item",
        "components": [
            {"type": "SpriteRenderer", "sprite": "weapons/ammo/" + key, "sorting_layer": "Objects",
             "sorting_order": -2},
            {"type": "BoxCollider", "size": [0.8, 0.7], "is_trigger": True},
            {"type": "ammo_object", "ammo_type": i, "ammo_amount": amount, "item_name": name,
             "sprite": "prompt", "text": "label", "backpack_template": "weapons/backpack/" + key},
        ],
        "children": prompt_children(0.45) + [ground_glow()],
    }})


def backpack_entry(i, key, name):
    write_json("templates/weapons/backpack/%s.json" % key, {"object": {
        "name": name + "AmmoEntry", "id": "entry", "layer": "UI",
        "components": [
            {"type": "UiRect", "anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "size": [12, 12]},
            # The button is the entry's image too: the pick-up sets its sprite.
            {"type": "Button", "sprite": "weapons/ammo/" + key, "keep_aspect": True,
             "on_click": [{"target": "entry", "method": "InventoryAmmoContainer.Use"}]},
            {"type": "InventoryAmmoContainer", "ammo_type": i, "item_name": name,
             "world_template": "weapons/ammo/" + key},
        ]}})


def item_entry():
    write_json("templates/items/backpack/item.json", {"object": {
        "name": "ItemEntry", "id": "entry", "layer": "UI",
        "components": [
            {"type": "UiRect", "anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "size": [14, 14]},
            {"type": "Button", "keep_aspect": True,
             "on_click": [{"target": "entry", "method": "InventoryObjectContainer.Use"}]},
            {"type": "InventoryObjectContainer"},
        ]}})


def anims():
    write_json("anims/thrown_spin.json", {"default_state": "spin", "states": {"spin": {
        "duration": 0.3, "loop": True,
        "tracks": [{"property": "rotation", "target": "Spin", "keys": [[0, [0, 0, 0]], [0.3, [0, 0, -360]]]}]}}})
    write_json("anims/goo_wobble.json", {"default_state": "wobble", "states": {"wobble": {
        "loop": True, "tracks": [{"property": "sprite", "frames": ["weapons/shots/goo:0", "weapons/shots/goo:1"],
                                  "fps": 8}]}}})


def armory():
    """scenes/armory.json: every piece of the weapon content at the art's own pixel size
    (`gatecrawl --scene armory`), for looking the art over."""
    objs = [{"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 6.75}]},
            {"name": "Floor", "components": [{"type": "SpriteRenderer", "sprite": "rooms/floor",
                                              "sorting_layer": "Floor"}]}]

    def sprite_at(name, sprite, x, y, layer="Objects", **extra):
        o = {"name": name, "position": [x, y, 0],
             "components": [{"type": "SpriteRenderer", "sprite": sprite, "sorting_layer": layer}]}
        o.update(extra)
        return o

    xs = [-10.5 + 1.9 * i for i in range(12)]
    for i, (key, name, *_rest) in enumerate(WEAPONS):
        x = xs[i]
        objs.append(sprite_at("Held_" + key, "weapons/held/" + key, x, 5.2))
        objs.append({"template": "weapons/pickups/" + key, "position": [x, 3.4, 0]})
        # The avatar holding it, as the aim pivot and weapon sit on the player template.
        objs.append(sprite_at("Avatar_" + key, "player/idle", x, 1.9, "Characters"))
        objs.append(sprite_at("AvatarGun_" + key, "weapons/held/" + key, x + 0.12, 1.7, "Characters"))
        objs[-1]["components"][0]["sorting_order"] = 5
        objs.append({"template": "weapons/shots/" + key, "position": [x, 0.4, 0]})
        objs.append({"template": "weapons/ammo/" + key, "position": [x, -2.2, 0]})
    objs.append(sprite_at("Hand", "weapons/held/hand", 12.0, 5.2))
    # What standing on a pick-up shows: the prompt and the name over it.
    objs.append(sprite_at("Prompt", "ui/weapon/prompt", xs[2], 3.85, "Overlay"))
    objs.append({"name": "PromptLabel", "position": [xs[2], 4.65, 0], "components": [
        {"type": "Text", "text": "Shotgun", "font_size": 8, "color": "#f2ece0", "shadow": True,
         "sorting_layer": "Overlay"}]})
    for n, kind in enumerate(IMPACTS):
        sprite, start, end, burst, speed, life, size0, size1 = IMPACTS[kind]
        objs.append({"name": "Impact_" + kind, "position": [-10 + 3.2 * n, -0.9, 0], "components": [
            {"type": "ParticleEmitter", "sprite": sprite, "start_color": start, "end_color": end,
             "fade_start": 0.3, "start_size": size0, "end_size": size1, "lifetime": life, "speed": speed,
             "spread": 360, "drag": 3, "rate": burst * 4, "burst": 0, "looping": True, "duration": 1,
             "play_on_start": True, "sorting_layer": "Effects"}]})
    for f in range(8):
        objs.append(sprite_at("Reload%d" % f, "ui/weapon/reload:%d" % f, 5.6 + 0.8 * f, -4.2))
    objs.append(sprite_at("Glow", "weapons/glow", -10.5, -4.2, "Effects", scale=[2, 2, 1]))
    objs.append(sprite_at("Flash", "weapons/fx/flash", -9, -4.2, "Effects"))

    def ui(name, pos, anchor, size, comp, children=None, id_=None):
        o = {"name": name, "position": pos, "components": [
            {"type": "UiRect", "anchor": anchor, "pivot": anchor, "size": size}, comp]}
        if children:
            o["children"] = children
        if id_:
            o["id"] = id_
        return o

    def label(t, size=(46, 9), pos=(0, 0), colour="#f2ece0", align="left", anchor=(0, 1), wrap=False):
        return ui("Label", list(pos) + [0], list(anchor), list(size),
                  {"type": "Text", "text": t, "font_size": 8, "alignment": align, "color": colour, "shadow": True,
                   "wrap": wrap})

    TL = [0, 1]
    panel = ui("WeaponPanel", [-6, -6, 0], [1, 1], [110, 30], {"type": "Image", "sprite": "ui/weapon/panel"}, [
        ui("GunIcon", [3, -3, 0], TL, [48, 24], {"type": "Image", "sprite": "weapons/floor/rifle", "keep_aspect": True}),
        label("Rifle", (54, 9), pos=(53, -3)), label("21/60", pos=(53, -12), colour="#f4cf57"),
        ui("MagTrough", [53, -23, 0], TL, [44, 4], {"type": "Image", "sprite": "ui/weapon/mag_trough"}),
        ui("MagBar", [54, -24, 0], TL, [42, 2], {"type": "Image", "sprite": "ui/weapon/mag_fill"}),
    ])
    panel["children"][-1]["scale"] = [0.7, 1, 1]
    slots = []
    contents = [("weapons/ammo/rifle", "Rifle ammo x30"), (None, "Empty"), ("weapons/ammo/carbine", "Carbine ammo x40"),
                ("weapons/ammo/rocket", "Bazooka ammo x2"), (None, "Empty")]
    for i, (icon, text) in enumerate(contents):
        kids = [label(text, (42, 18), (0, 1), align="center", anchor=(0.5, 1), wrap=True)]
        kids[0]["components"][1]["font_size"] = 6
        kids[0]["components"][0]["pivot"] = [0.5, 0]
        if icon:
            kids.append(ui("Entry", [0, 0, 0], [0.5, 0.5], [12, 12], {"type": "Image", "sprite": icon,
                                                                       "keep_aspect": True}))
        slots.append(ui("Slot%d" % i, [(i - 2) * 42 - 24, 14, 0], [0.5, 0], [20, 20],
                        {"type": "Image", "sprite": "ui/slot:0"}, kids))
    objs.append({"name": "Canvas", "components": [{"type": "Canvas", "sort_order": 0}], "children": [panel] + slots})
    write_json("scenes/armory.json", {"objects": objs})


def main():
    held = read_sprites("sprites/weapons/held.sprite")
    floor_sprites(held)
    ammo_sprites()
    ui_sprites()
    glow_sprite()
    for i, (key, name, _dmg, _reload, magazine, reserve, speed, amount, _c) in enumerate(WEAPONS):
        pickup(i, key, name, magazine, reserve)
        shot(i, key, name, speed)
        ammo_pickup(i, key, name, amount)
        backpack_entry(i, key, name)
    for kind in IMPACTS:
        impact(kind)
    item_entry()
    anims()
    armory()
    print("catalogue:", json.dumps({
        "guns_sprites": ["weapons/held/" + w[0] for w in WEAPONS],
        "guns_template": ["weapons/pickups/" + w[0] for w in WEAPONS],
        "shot_template": ["weapons/shots/" + w[0] for w in WEAPONS],
        "guns_damage": [w[2] for w in WEAPONS],
        "reload_time": [w[3] for w in WEAPONS]}))


if __name__ == "__main__":
    main()
