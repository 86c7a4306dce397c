#!/usr/bin/env python3
"""Writes the hub's two spending screens from their tables: the shop stand and the skill-board
stand with their screens (templates/items/stands/shop.json and skills.json), the previews
their nodes show, the skill icons and prerequisite arrows (sprites/ui/skills.sprite), and
the start room's weapon rack that lays the weapons bought in the shop.

The shop sells every weapon of the weapon manager's catalogue that a run does not already
hand out for free (the start weapon and the start room's pick-ups), with its damage, reload
time and magazine read from the catalogue's own files, so the shop can never tell another
story than the weapon does; and the four drop unlocks of the breakable props.

Run it from the repository root after the weapon and room tools, whose files it reads:

    python3 tools/make_weapon_assets.py && python3 tools/make_room_scenes.py
    python3 tools/make_shop_screens.py
"""
import json
import os
import sys

sys.dont_write_bytecode = True  # regenerating leaves no __pycache__ beside the tools
from asset_writing import ROOT, write, write_json  # noqa: E402

# ---- the shop ----------------------------------------------------------------------------

# What the shop says of each weapon, by the catalogue's file name. A weapon of the catalogue
# that is sold must have a line here (the tool stops otherwise). At most two lines of the
# detail panel (19 letters each): the three numbers follow.
WEAPON_LINES = {
    "blaster": "Energy bolts. Never needs ammo.",
    "tomahawk": "A heavy axe to throw.",
    "flegma": "A glob of goo to throw.",
    "sniper": "Slow, deadly rounds.",
    "rocket": "Rockets that burst.",
    "carbine": "A long magazine of light rounds.",
    "dart": "Quiet darts that hit hard.",
    "magnum": "A heavy revolver.",
}
# Weapon prices, in the catalogue's order of the weapons sold.
WEAPON_COST = {"blaster": 150, "tomahawk": 100, "flegma": 90, "sniper": 300, "rocket": 380,
               "carbine": 180, "dart": 140, "magnum": 240}

# The breakable props' drop list, by index (the props' own table keeps the same order):
# what a purchase lets drop from crates and barrels. key index, title, short label, preview
# sprite, description, cost.
UNLOCKS = [
    (0, "Potions in crates", "Potions", "items/health_potion",
     "Breakable crates and barrels may hold a health potion.", 60),
    (1, "Shields in crates", "Shields", "items/shield_potion",
     "Breakable crates and barrels may hold a shield potion.", 80),
    (2, "Bullets in crates", "Bullets", "weapons/ammo/pistol",
     "Breakable crates and barrels may hold pistol ammunition.", 40),
    (3, "Shells in crates", "Shells", "weapons/ammo/shotgun",
     "Breakable crates and barrels may hold shotgun shells.", 60),
]


def weapon_key(key):
    """The store key a weapon's purchase sets, read by the start room's weapon rack."""
    return "weapon_" + key


# ---- the skill board ----------------------------------------------------------------------

# A branch: label, icon, store key, float or int, the key's default, grows (True) or shrinks,
# and its levels as (value, cost, what the level does). Each branch's levels follow each other
# left to right; the first level of every branch but a side's first hangs from the first
# level of the branch above it. Values stay inside the keys' ranges (progress_keys.hpp).
BODY = [
    ("HEALTH", "heart", "health", True, 100.0, True, [
        (120.0, 50, "Maximum health 120."), (150.0, 100, "Maximum health 150."),
        (200.0, 180, "Maximum health 200.")]),
    ("BACKPACK", "pack", "backpack_size", False, 1, True, [
        (2, 50, "A second backpack slot."), (3, 110, "A third backpack slot."),
        (4, 200, "A fourth backpack slot.")]),
    ("HEALTH POTION", "hpotion", "health_potion_bonus", False, 0, True, [
        (10, 60, "Health potions heal 10 more."), (20, 120, "Health potions heal 20 more.")]),
    ("SHIELD", "shield", "shield", True, 0.0, True, [
        (25.0, 70, "Start every run with 25 shield."), (50.0, 120, "Start every run with 50 shield."),
        (100.0, 200, "Start every run with 100 shield.")]),
    ("SHIELD POTION", "spotion", "shield_potion_bonus", False, 0, True, [
        (10, 60, "Shield potions give 10 more."), (20, 120, "Shield potions give 20 more.")]),
]
SKILLS = [
    ("DASH", "dash", "dash", True, 0.0, True, [
        (0.15, 50, "Dash again 15% sooner."), (0.3, 100, "Dash again 30% sooner."),
        (0.45, 180, "Dash again 45% sooner.")]),
    ("RELOAD", "reload", "reload", True, 0.0, True, [
        (0.15, 60, "Reload 15% faster."), (0.3, 110, "Reload 30% faster."),
        (0.45, 190, "Reload 45% faster.")]),
    # "dev" divides the damage spread: a hit deals between d and d + d / dev.
    ("DAMAGE", "damage", "dev", True, 10.0, False, [
        (7.0, 70, "A hit may deal up to 14% more."), (5.0, 120, "A hit may deal up to 20% more."),
        (3.0, 200, "A hit may deal up to 33% more.")]),
    # "chance": a roll of 0..99 drops only above it.
    ("LOOT", "loot", "chance", False, 70, False, [
        (60, 60, "Crates drop loot 39% of the time."), (50, 110, "Crates drop loot 49% of the time."),
        (40, 190, "Crates drop loot 59% of the time.")]),
    ("EXPERIENCE", "exp", "exp", True, 0.0, True, [
        (0.1, 70, "Orbs give 10% more experience."), (0.25, 130, "Orbs give 25% more experience."),
        (0.5, 220, "Orbs give 50% more experience.")]),
]

# ---- colours ------------------------------------------------------------------------------
INK = "#17121c"
PANEL = "#2a2333"
STONE = "#3d3549"
FRAME = "#8a84a0"
GOLD = "#f4cf57"
SAND = "#c8b496"
CREAM = "#f2ece0"
LEAF = "#8fc46a"
DIM = "#575068"
BOUGHT = "#f4cf57"     # a bought node's mark and arrows
LOCKED = "#575068"     # an inert purchase button
FOR_SALE = "#8fc46a"   # a purchase button that buys
NOT_YET = "#575068"    # arrows and marks of nodes not bought


def read_json(rel):
    with open(os.path.join(ROOT, rel)) as f:
        return json.load(f)


def hex_colour(c):
    """A colour field's value: the "#rrggbb" text itself."""
    return c


def number(v):
    """A catalogue number as the shop prints it: 2 stays "2", 1.5 stays "1.5"."""
    return ("%g" % v)


# ---- the catalogue ------------------------------------------------------------------------

def components_of(obj, kind):
    """Every component of type `kind` in an object tree."""
    out = [c for c in obj.get("components", []) if c.get("type") == kind]
    for child in obj.get("children", []):
        out += components_of(child, kind)
    return out


def catalogue():
    """The weapon manager's catalogue as [(file name, name, damage, reload, magazine)], read
    from the avatar's template and each weapon's pick-up."""
    manager = components_of(read_json("templates/player.json")["object"], "guns")[0]
    out = []
    for i, pickup in enumerate(manager["guns_template"]):
        gun = components_of(read_json("templates/%s.json" % pickup)["object"], "gun_object")[0]
        out.append((pickup.split("/")[-1], gun["item_name"], manager["guns_damage"][i],
                    manager["reload_time"][i], gun["magazine"], pickup))
    return out, manager.get("prev_gun", 0)


def free_weapons(cat, start_number):
    """Weapons a run hands out anyway: the start weapon and the start room's pick-ups."""
    free = {cat[start_number - 1][0]} if start_number > 0 else set()
    room = read_json("scenes/roomStart.json")

    def walk(o):
        t = o.get("template", "")
        if t.startswith("weapons/pickups/"):
            free.add(t.split("/")[-1])
        for c in o.get("children", []):
            walk(c)
    for o in room["objects"]:
        walk(o)
    return free


def weapons_for_sale():
    cat, start = catalogue()
    free = free_weapons(cat, start)
    sold = [w for w in cat if w[0] not in free]
    for w in sold:
        if w[0] not in WEAPON_LINES or w[0] not in WEAPON_COST:
            raise SystemExit("make_shop_screens: no shop line or price for the weapon " + w[0])
    return sold


# ---- sprites ------------------------------------------------------------------------------

ICONS = {
    "heart": [
        "..........",
        ".RR....RR.",
        "RWRR..RRRR",
        "RWRRRRRRRr",
        "RRRRRRRRRr",
        ".RRRRRRRr.",
        "..RRRRRr..",
        "...RRRr...",
        "....Rr....",
        "..........",
    ],
    "pack": [
        "...ffff...",
        "..f....f..",
        ".gggggggg.",
        "gFFFFFFFFg",
        "gFFwwwwFFg",
        "gFFwFFwFFg",
        "gFFwwwwFFg",
        "gFFFFFFFFg",
        "gffffffffg",
        ".gggggggg.",
    ],
    "hpotion": [
        "...gggg...",
        "....ww....",
        "...SWWS...",
        "..SRRRRS..",
        ".SRWRRRRS.",
        ".SRRRRRRS.",
        ".SRRRRRrS.",
        ".SrRRRrrS.",
        "..SrrrrS..",
        "...SSSS...",
    ],
    "shield": [
        "BBBBBBBBBB",
        "BWBBBBBBbB",
        "BWBBBBBBbB",
        "BBBBBBBBbB",
        "BBBBBBBBbB",
        ".BBBBBBbB.",
        ".BBBBBBbB.",
        "..BBBBbB..",
        "...BBbB...",
        "....BB....",
    ],
    "spotion": [
        "...gggg...",
        "....ww....",
        "...SWWS...",
        "..SBBBBS..",
        ".SBWBBBBS.",
        ".SBBBBBBS.",
        ".SBBBBBbS.",
        ".SbBBBbbS.",
        "..SbbbbS..",
        "...SSSS...",
    ],
    "dash": [
        "..........",
        "......yy..",
        "..ll.yyyy.",
        "......yyyy",
        ".lll..yyyy",
        "......yyyy",
        "..ll.yyyy.",
        "......yy..",
        "..........",
        "..........",
    ],
    "reload": [
        "...yyyy...",
        "..y....y..",
        ".y......y.",
        ".y.....yyy",
        ".y......y.",
        "yyy.....y.",
        ".y......y.",
        "..y....y..",
        "...yyyy...",
        "..........",
    ],
    "damage": [
        "....o.....",
        "....oo..o.",
        ".o..yoooo.",
        ".ooyyyyo..",
        "..oyWWyoo.",
        ".ooyWWyo..",
        "..ooyyyoo.",
        ".o.ooyo...",
        ".....oo...",
        "......o...",
    ],
    "loot": [
        "..........",
        "gggggggggg",
        "gFFFFFFFFg",
        "gFgggggFFg",
        "gggggggggg",
        "gFFFyyFFFg",
        "gFFFyyFFFg",
        "gFFFFFFFFg",
        "gggggggggg",
        "..........",
    ],
    "exp": [
        "..........",
        "...qqqq...",
        "..qWqqqq..",
        ".qWqqqqqG.",
        ".qqqqqqqG.",
        ".qqqqqqqG.",
        ".qqqqqqGG.",
        "..qqqqGG..",
        "...GGGG...",
        "..........",
    ],
}
# The arrows' heads, white so that the image's colour tints them: pointing right and down.
HEADS = {
    "head_right": ["W..", "WW.", "WWW", "WW.", "W.."],
    "head_down": ["WWWWW", ".WWW.", "..W.."],
}


def sprites():
    out = ["# The skill board's icons (10 x 10) and the heads of its prerequisite arrows, drawn",
           "# white and tinted by the image. Written by tools/make_shop_screens.py.", "ppu 16", ""]
    for name, rows in list(ICONS.items()) + list(HEADS.items()):
        out += ["sprite " + name, "frame"] + rows + [""]
    write("sprites/ui/skills.sprite", "\n".join(out))


# ---- screen building blocks --------------------------------------------------------------

def rect(anchor, size, pivot=None):
    return {"type": "UiRect", "anchor": anchor, "pivot": pivot or anchor, "size": size}


def ui(name, pos, anchor, size, comps=(), children=None, tag=None, id_=None, pivot=None, active=True):
    o = {"name": name, "layer": "UI", "position": [pos[0], pos[1], 0],
         "components": [rect(anchor, size, pivot)] + list(comps)}
    if tag:
        o["tag"] = tag
    if id_:
        o["id"] = id_
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def text(t, size, colour, align="center", wrap=False):
    c = {"type": "Text", "text": t, "font_size": size, "color": colour}
    if align != "center":
        c["alignment"] = align
    if wrap:
        c["wrap"] = True
    return c


def image(colour, sprite=None, keep_aspect=False, clicks=False):
    c = {"type": "Image", "color": colour, "raycast_target": clicks}
    if sprite:
        c["sprite"] = sprite
    if keep_aspect:
        c["keep_aspect"] = True
    return c


def preview(key, sprite, size):
    """A preview template: the picture at `size` pixels, which the slot shows at 0.6; sizes
    are chosen so that 0.6 of them is a whole multiple of the art (a weapon's 24 x 12 at 80 x
    40 shows twice its size, a 10 x 10 icon at 50 x 50 three times)."""
    write_json("templates/ui/previews/%s.json" % key, {"object": {
        "name": "Preview", "layer": "UI",
        "components": [rect([0.5, 0.5], size), image(CREAM if sprite.startswith("ui/") else "#ffffff",
                                                      sprite, keep_aspect=True)]}})
    return "ui/previews/" + key


def detail_panel(tags, hint, purchase_label):
    """The right-hand panel that a node fills in: preview slot, title, description, cost label
    and the purchase button, each found by its tag; the close button under them."""
    slot_tag, describe_tag, name_tag, cost_tag, purchase_tag = tags
    return ui("Details", [-6, -6], [1, 1], [124, 188], [image(INK)], [
        ui("Slot", [0, -6], [0.5, 1], [64, 30], [image(STONE)], [
            ui("PreviewSpot", [0, 0], [0.5, 0.5], [0, 0], [], tag=slot_tag)]),
        ui("Name", [0, -40], [0.5, 1], [118, 10], [text("", 8, GOLD)], tag=name_tag),
        ui("Description", [0, -52], [0.5, 1], [116, 64], [text(hint, 8, SAND, "left", True)], tag=describe_tag),
        ui("Cost", [0, 48], [0.5, 0], [118, 20], [text("", 8, CREAM, "center", True)], tag=cost_tag),
        ui("Purchase", [0, 28], [0.5, 0], [64, 16],
           [{"type": "Button", "color": hex_colour(LOCKED), "interactable": False}],
           [ui("Label", [0, 0], [0.5, 0.5], [0, 0], [text(purchase_label, 8, INK)])], tag=purchase_tag),
        ui("Close", [0, 6], [0.5, 0], [64, 16],
           [{"type": "Button", "sprite": "ui/button:0",
             "on_click": [{"target": "stand", "method": "object_colider.TurnOff"}]}],
           [ui("Label", [0, 0], [0.5, 0.5], [0, 0], [text("CLOSE", 8, INK)])]),
    ])


def bank_label():
    """What the bank holds, right of the title, left of the detail panel: the screen covers
    the HUD's own label."""
    return ui("Bank", [-136, -5], [1, 1], [100, 12], [text("", 8, CREAM, "right"), {"type": "BankLabel"}])


def stand(key, screen_tag, screen_children):
    screen = {"name": "Screen", "id": "screen", "tag": screen_tag, "layer": "UI",
              "components": [{"type": "Canvas", "sort_order": 15, "enabled": False}],
              "children": [
                  {"name": "Shade", "layer": "UI", "components": [image("#17121cd0", clicks=True)]},
                  ui("Frame", [0, 0], [0.5, 0.5], [376, 208], [image(FRAME, clicks=True)], [
                      ui("Panel", [0, 0], [0.5, 0.5], [372, 204], [image(PANEL)], screen_children)])]}
    write_json("templates/items/stands/%s.json" % key, {"object": {
        "name": key.title() + "Stand", "id": "stand", "layer": "Trigger",
        "components": [
            # In the characters' layer, so that the strip behind it can draw it over them.
            {"type": "SpriteRenderer", "sprite": "stands/" + key, "sorting_layer": "Characters"},
            # The reach: a little wider than the stand and mostly in front of it.
            {"type": "BoxCollider", "size": [2.0, 1.2], "offset": [0, -0.3], "is_trigger": True},
            {"type": "object_colider", "obj_to_show": "prompt", "canvas": "screen", "withSound": True},
        ],
        "children": [
            # What the player bumps into and shots stop at.
            {"name": "Body", "tag": "wood", "layer": "Prop", "position": [0, 0.1, 0],
             "components": [{"type": "BoxCollider", "size": [1.4, 0.8]}]},
            # The strip behind the stand: while a character stands in it the stand is drawn
            # over the character (objectsLayering), elsewhere under it.
            {"name": "Behind", "layer": "Trigger", "position": [0, 0.9, 0], "components": [
                {"type": "BoxCollider", "size": [1.8, 0.9], "is_trigger": True},
                {"type": "objectsLayering", "s": ["stand"]}]},
            # The hint is the E key alone, on the stand's face: the stands stand against the top
            # wall, under the HUD's timer and pause button, with no room for a name over them;
            # the screen's title names the stand.
            {"name": "Prompt", "id": "prompt", "active": False, "position": [0, 0.05, 0],
             "components": [{"type": "SpriteRenderer", "sprite": "ui/weapon/prompt", "sorting_layer": "Overlay"}]},
            screen,
        ]}})


def colours():
    return {"purchased": hex_colour(BOUGHT), "disabled": hex_colour(LOCKED), "green": hex_colour(FOR_SALE)}


# ---- the skill board ----------------------------------------------------------------------

NODE = 18        # a node's square, pixels
ROW = 34         # one branch's height
COLUMN = 32      # from one level to the next
SIDE_WIDTH = 118


def skill_node(side, row, col, branch, level, prev_id):
    label, icon, key, is_float, default, grows, levels = branch
    value, cost, line = levels[col]
    node_id = "%s_%d_%d" % (side, row, col)
    children = [
        # The mark: gold once the level is bought.
        ui("Mark", [0, 0], [0.5, 0.5], [NODE, NODE], [image(NOT_YET)], tag="arrow"),
        ui("Inner", [0, 0], [0.5, 0.5], [NODE - 4, NODE - 4], [image(INK)]),
        ui("Icon", [0, 1], [0.5, 0.5], [10, 10], [image("#ffffff", "ui/skills/" + icon)]),
    ]
    # The level as pips under the icon.
    for p in range(col + 1):
        children.append(ui("Pip%d" % p, [-(col * 3) / 2 + p * 3, 2], [0.5, 0], [2, 1], [image(GOLD)]))
    if prev_id is not None and col > 0:
        # From the level before, on the left.
        gap = COLUMN - NODE
        children.append(ui("Arrow", [0, 0], [0, 0.5], [gap - 3, 2], [image(NOT_YET)], tag="arrow", pivot=[1, 0.5]))
        children.append(ui("Head", [-1, 0], [0, 0.5], [3, 5], [image(NOT_YET, "ui/skills/head_right")],
                           tag="arrow", pivot=[1, 0.5]))
    elif prev_id is not None:
        # From the branch above, down the side's spine.
        gap = ROW - NODE
        children.append(ui("Arrow", [0, 3], [0.5, 1], [2, gap - 3], [image(NOT_YET)], tag="arrow", pivot=[0.5, 0]))
        children.append(ui("Head", [0, 0], [0.5, 1], [5, 3], [image(NOT_YET, "ui/skills/head_down")],
                           tag="arrow", pivot=[0.5, 0]))
    node = {"type": "SkillUI", "button": preview("skill_" + icon, "ui/skills/" + icon, [50, 50]),
            "describe_skill_text": line,
            "skill_name": "%s %s" % (label.title(), "I" * (col + 1)),
            "skill_pref": key, "cost": cost, "isFloat": is_float, "plus": grows}
    if is_float:
        node.update({"skill_pref_amount_float": value, "skill_pref_amountf": default})
    else:
        node.update({"skill_pref_amount_int": value, "skill_pref_amounti": default})
    node.update(colours())
    if prev_id is not None:
        node["prev_button"] = prev_id
    x = 4 + col * COLUMN
    y = -(12 + row * ROW)
    return ui("Node%d" % col, [x, y], [0, 1], [NODE, NODE],
              [{"type": "Button", "color": hex_colour(FRAME)}, node], children, id_=node_id)


def skill_side(side, title, branches, x):
    children = [ui("Heading", [0, 0], [0, 1], [SIDE_WIDTH, 10], [text(title, 8, FRAME, "left")])]
    above_first = None
    for row, branch in enumerate(branches):
        label = branch[0]
        # The branch's name beside its first level, right of the spine.
        children.append(ui("Label%d" % row, [4 + NODE + 4, -(12 + row * ROW) - NODE - 1], [0, 1],
                           [SIDE_WIDTH - NODE - 8, 8], [text(label, 6, SAND, "left")]))
        prev = above_first
        for col in range(len(branch[6])):
            children.append(skill_node(side, row, col, branch, col, prev))
            prev = "%s_%d_%d" % (side, row, col)
        above_first = "%s_%d_0" % (side, row)
    return ui(title.title(), [x, -20], [0, 1], [SIDE_WIDTH, 180], [], children)


def skill_board():
    children = [
        ui("Title", [8, -5], [0, 1], [200, 12], [text("SKILL BOARD", 8, GOLD, "left")]),
        bank_label(),
        skill_side("body", "BODY", BODY, 6),
        skill_side("skills", "SKILLS", SKILLS, 6 + SIDE_WIDTH + 4),
        detail_panel(("slot", "describe_skill", "name_skill", "cost_skill", "purchase_skill"),
                     "Pick a skill on the board. Each level needs the one before it.", "LEARN"),
    ]
    stand("skills", "skill_screen", children)


# ---- the shop -----------------------------------------------------------------------------

CELL = [54, 40]


def shop_item(i, name, label, sprite, node, x, y):
    children = [
        ui("Mark", [0, 0], [0.5, 0.5], CELL, [image(NOT_YET)], tag="arrow"),
        ui("Inner", [0, 0], [0.5, 0.5], [CELL[0] - 4, CELL[1] - 4], [image(INK)]),
        # Twice the art's own size: a weapon's floor sprite is 24 x 12, a potion's 12 x 12.
        ui("Icon", [0, 5], [0.5, 0.5], [48, 24], [image("#ffffff", sprite, keep_aspect=True)]),
        ui("Label", [0, 3], [0.5, 0], [CELL[0] - 4, 8], [text(label, 6, SAND)]),
    ]
    node.update(colours())
    return ui("Item%d" % i, [x, y], [0, 1], CELL,
              [{"type": "Button", "color": hex_colour(FRAME)}, dict({"type": "ShopUI", "item_name": name}, **node)],
              children)


def shop():
    items = []
    x0, y0 = 6, -32
    for i, (key, name, dmg, reload_s, mag, pickup) in enumerate(weapons_for_sale()):
        node = {"button": preview("weapon_" + key, "weapons/floor/" + key, [80, 40]),
                "item_pref": weapon_key(key), "cost": WEAPON_COST[key], "item_type": WEAPON_LINES[key],
                "withParameters": True, "damage": number(dmg), "magazine_size": number(mag),
                "reload_t": number(reload_s) + " s"}
        items.append(shop_item(i, name, name.upper(), "weapons/floor/" + key, node,
                               x0 + (i % 4) * (CELL[0] + 4), y0 - (i // 4) * (CELL[1] + 4)))
    rows = (len(items) + 3) // 4
    unlock_top = y0 - rows * (CELL[1] + 4) - 12
    for j, (index, name, label, sprite, line, cost) in enumerate(UNLOCKS):
        node = {"button": preview("unlock_%d" % index, sprite, [40, 40]), "item_pref": "unlock_%d" % index,
                "cost": cost, "item_type": line}
        items.append(shop_item(len(items), name, label.upper(), sprite, node,
                               x0 + j * (CELL[0] + 4), unlock_top))
    children = [
        ui("Title", [8, -5], [0, 1], [200, 12], [text("SHOP", 8, GOLD, "left")]),
        bank_label(),
        ui("Weapons", [8, -20], [0, 1], [200, 10], [text("WEAPONS", 6, FRAME, "left")]),
        ui("Unlocks", [8, unlock_top + 12], [0, 1], [200, 10], [text("DROPS FROM CRATES", 6, FRAME, "left")]),
    ] + items + [
        detail_panel(("slot1", "describe_item1", "name_item1", "cost_item1", "purchase_item1"),
                     "Pick something to buy. Weapons wait in the start room of every level.", "BUY"),
    ]
    stand("shop", "shop_screen", children)


def weapon_rack():
    sold = weapons_for_sale()
    write_json("templates/items/weapon_rack.json", {"object": {
        "name": "WeaponRack", "components": [
            {"type": "WeaponRack", "weapons": [w[5] for w in sold], "item_prefs": [weapon_key(w[0]) for w in sold],
             "spacing": 1.4}]}})


def main():
    sprites()
    skill_board()
    shop()
    weapon_rack()


if __name__ == "__main__":
    main()
