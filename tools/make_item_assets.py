#!/usr/bin/env python3
"""Writes the item content from its tables: the art of the potions, the other carryable
items and the stands (sprites), the floor marks that impact effects leave, and the templates
of every item on the floor and its backpack entry. The stands' templates, with the screens
they open, come from tools/make_shop_screens.py.
Run it from the repository root after changing a table; the files it writes are ordinary
asset files.

    python3 tools/make_item_assets.py
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # regenerating leaves nothing behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_writing import frame_text, prompt_and_label, sprite_head, write, write_json  # noqa: E402

# Things that lie on the floor and go into the backpack. key, display name, and what its
# backpack entry does: ("HealthPotion", amount, bonus key) / ("ShieldPotion", ...) for
# potions, None for an item that is only carried (a click on its entry drops it).
ITEMS = [
    ("health_potion", "Health potion", ("HealthPotion", "potionHealth", 30, "healthpref", "health_potion_bonus")),
    ("shield_potion", "Shield potion", ("ShieldPotion", "potionShield", 25, "shieldpref", "shield_potion_bonus")),
    ("old_key", "Old key", None),
    ("map_scroll", "Map scroll", None),
]

# Item art, 12 x 12 at 16 pixels a unit, in the palette's keys. The potions share a flask
# filled with their colour: health red (R, r), shield blue (B, b).
FLASK = [
    "....kkkk....",
    "....kffk....",
    ".....kk.....",
    "....kWWk....",
    "...k1221k...",
    "..k122222k..",
    ".k12W22222k.",
    ".k1W222222k.",
    ".k22222223k.",
    ".k32222233k.",
    "..k333333k..",
    "...kkkkkk...",
]
ITEM_ART = {
    "health_potion": [r.replace("1", "W").replace("2", "R").replace("3", "r") for r in FLASK],
    "shield_potion": [r.replace("1", "W").replace("2", "B").replace("3", "b") for r in FLASK],
    "old_key": [
        "............",
        "..kkk.......",
        ".kyyyk......",
        "kyk.kyk.....",
        "kyk.kykkkkk.",
        "kyk.kyyyyyyk",
        ".kyyyokkoyok",
        "..kkk..k.kk.",
        "............",
        "............",
        "............",
        "............",
    ],
    "map_scroll": [
        "............",
        ".kkkkkkkkkk.",
        "kgwwwwwwwwgk",
        "kgwwwRwwRwgk",
        "kgwGwwRRwwgk",
        "kgwGGwRRwwgk",
        "kgwwGwRwRwgk",
        "kgwwwwwwwwgk",
        "kgwlwlwlwwgk",
        "kgwwwwwwwwgk",
        ".kkkkkkkkkk.",
        "............",
    ],
}

# Stand art, 24 x 24: the shop a stall under a striped awning with a coin on its counter,
# the skill board a notice board on two legs with a star pinned to it.
STAND_ART = {
    "shop": [
        "........................",
        ".kkkkkkkkkkkkkkkkkkkkkk.",
        "kRRRWWWRRRWWWRRRWWWRRRRk",
        "kRRRWWWRRRWWWRRRWWWRRRRk",
        "krrrwwwrrrwwwrrrwwwrrrrk",
        ".kRk.kRk.kRk.kRk.kRk.kk.",
        "..k...k...k...k...k.....",
        "..kh..................hk",
        "..kh..................hk",
        "..kh.......kkkk.......hk",
        "..kh......kyyyyk......hk",
        "..kh.....kyoyyyyk.....hk",
        "..kh.....kyoyyyyk.....hk",
        "..kh......kyyyyk......hk",
        "..kh.......kkkk.......hk",
        "kkkkkkkkkkkkkkkkkkkkkkkk",
        "kgggggggggggggggggggggFk",
        "kFFFFFFFFFFFFFFFFFFFFFFk",
        "kfFFFFFFFFFFFFFFFFFFFFfk",
        "kfffffffffffffffffffffk.",
        "kfeeeeeeeeeeeeeeeeeeefk.",
        "kfe.................efk.",
        "kkk.................kkk.",
        "........................",
    ],
    "skills": [
        "........................",
        "..kkkkkkkkkkkkkkkkkkkk..",
        "..khhhhhhhhhhhhhhhhhhk..",
        "..khwwwwwwwwwwwwwwwwhk..",
        "..khwwwwwwwwkwwwwwwwhk..",
        "..khwwwwwwwkqkwwwwwwhk..",
        "..khwwwwkkkkqkkkkwwwhk..",
        "..khwwwwkqqqqqqqkwwwhk..",
        "..khwwwwwkqqWqqkwwwwhk..",
        "..khwwwwwwkqqqkwwwwwhk..",
        "..khwwwwwkqqkqqkwwwwhk..",
        "..khwwwwwkqkwkqkwwwwhk..",
        "..khwwwwwkkwwwkkwwwwhk..",
        "..khwllwwwwwwwwwwllwhk..",
        "..khwwwwwwwwwwwwwwwwhk..",
        "..khwllllwwwwwllllwwhk..",
        "..khhhhhhhhhhhhhhhhhhk..",
        "..kkkkkkkkkkkkkkkkkkkk..",
        ".....kfk........kfk.....",
        ".....kfk........kfk.....",
        ".....kfk........kfk.....",
        ".....kfk........kfk.....",
        "....kkkkk......kkkkk....",
        "........................",
    ],
}

# Floor marks that impact effects leave: a scorch after a blast (three shapes, faded out by
# an animation that removes it at its end) and a goo splat (two shapes, removed after a
# while). key, width, height, frames, the radius as a fraction of the frame, colour keys
# from the outer rim in.
MARKS = {
    "scorch": (24, 16, 3, 0.46, ["1", "2", "3"]),
    "splat": (16, 12, 2, 0.42, ["4", "5"]),
}
MARK_COLOURS = {"1": "#17121c50", "2": "#17121c90", "3": "#2a2333c0", "4": "#4e8a4c90", "5": "#8fc46ab0"}
SCORCH_LIFE = 6.0  # seconds a scorch lies before it is gone, the last 2 fading
SPLAT_LIFE = 3.0


def item_sprites():
    out = sprite_head(["Carryable items, 12 x 12: the potions and the items that are only carried."], __file__)
    for key, _, _ in ITEMS:
        out.append("sprite " + key)
        out.append(frame_text(ITEM_ART[key]))
    write("sprites/items.sprite", "\n".join(out))


def stand_sprites():
    out = sprite_head(["The stands that open a screen, 24 x 24, standing on their lowest row."], __file__)
    for key in ("shop", "skills"):
        out.append("sprite " + key)
        out.append("pivot 0.5 0.25")
        out.append(frame_text(STAND_ART[key]))
    write("sprites/stands.sprite", "\n".join(out))


def blot(width, height, radius, keys, seed):
    """A ragged round blot: rings of colour keys, its rim wobbling with the angle."""
    rows = []
    cx, cy = (width - 1) / 2, (height - 1) / 2
    for y in range(height):
        row = ""
        for x in range(width):
            dx, dy = (x - cx) / (width / 2), (y - cy) / (height / 2)
            d = math.hypot(dx, dy)
            a = math.atan2(dy, dx)
            wobble = 1 + 0.18 * math.sin(3 * a + seed * 1.7) + 0.1 * math.sin(5 * a + seed * 2.9)
            r = d / (radius * 2 * wobble)
            if r > 1:
                row += "."
            else:
                ring = min(int((1 - r) * len(keys) * 1.4), len(keys) - 1)
                row += keys[ring]
        rows.append(row)
    return rows


def mark_sprites():
    for key, (w, h, frames, radius, keys) in MARKS.items():
        comment = "A floor mark that an impact leaves, %d shapes; translucent, drawn over the floor." % frames
        out = sprite_head([comment], __file__, [(k, MARK_COLOURS[k]) for k in keys])
        out.append("sprite " + key)
        for f in range(frames):
            out.append(frame_text(blot(w, h, radius, keys, f + 1)))
        write("sprites/fx/%s.sprite" % key, "\n".join(out))


def world_item(key, name):
    write_json("templates/items/world/%s.json" % key, {"object": {
        "name": name.title().replace(" ", ""), "layer": "Item",
        "components": [
            {"type": "SpriteRenderer", "sprite": "items/" + key, "sorting_layer": "Objects", "sorting_order": -2},
            {"type": "BoxCollider", "size": [0.8, 0.8], "is_trigger": True},
            # Kinematic until thrown: Throw makes it dynamic for a moment.
            {"type": "Rigidbody", "body_type": "kinematic", "gravity_scale": 0, "fixed_rotation": True},
            {"type": "inventory_object", "item_name": name, "sprite": "prompt", "text": "label",
             "backpack_template": "items/backpack/" + key},
        ],
        "children": [prompt_and_label(), {
            "name": "Glow", "scale": [1.4, 0.8, 1], "position": [0, -0.2, 0], "components": [
                {"type": "SpriteRenderer", "sprite": "weapons/glow", "color": "#f2ece040", "sorting_layer": "Floor",
                 "sorting_order": 20}]}]}})


def backpack_entry(key, name, use):
    rect = {"type": "UiRect", "anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "size": [12, 12]}
    container = {"type": "InventoryObjectContainer", "item_name": name, "world_template": "items/world/" + key}
    if use:
        component, amount_field, amount, key_field, bonus_key = use
        # A click on the entry drinks it.
        components = [rect, {"type": "Button", "sprite": "items/" + key, "keep_aspect": True,
                             "on_click": [{"target": "entry", "method": component + ".UsePotion"}]},
                      container, {"type": component, amount_field: amount, key_field: bonus_key}]
    else:
        # Only carried: the entry lets the click through to the slot, whose button drops it.
        components = [rect, {"type": "Image", "sprite": "items/" + key, "keep_aspect": True,
                             "raycast_target": False}, container]
    write_json("templates/items/backpack/%s.json" % key, {"object": {
        "name": name.title().replace(" ", "") + "Entry", "id": "entry", "layer": "UI", "components": components}})


def anims():
    fade_from = SCORCH_LIFE - 2
    write_json("anims/floor_mark_fade.json", {"default_state": "lying", "states": {"lying": {
        "duration": SCORCH_LIFE, "loop": False,
        "tracks": [{"property": "color", "keys": [[0, "#ffffffff"], [fade_from, "#ffffffff"],
                                                  [SCORCH_LIFE, "#ffffff00"]]}],
        "events": [{"time": SCORCH_LIFE, "call": "dest"}]}}})


def main():
    item_sprites()
    stand_sprites()
    mark_sprites()
    for key, name, use in ITEMS:
        world_item(key, name)
        backpack_entry(key, name, use)
    anims()


if __name__ == "__main__":
    main()
