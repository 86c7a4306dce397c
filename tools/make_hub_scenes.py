#!/usr/bin/env python3
"""Writes the hub and the tutorial: the gate art (sprites/hub.sprite), the gate door's
animation (anims/gate_door.json), the hub room as a template (templates/hub/hub.json) that
the first scene and the return scene both place, the quit gate (templates/hub/quit.json), and
the scenes SpawnWithout.json and Tutorial.json.

Run from the repository root: python3 tools/make_hub_scenes.py
(the floor and wall strips come from tools/make_room_scenes.py).

The hub is one screen, like a room: seven chapter gates, four in the top wall and three in
the bottom one, each with its title at the arch's foot and its detail text on the floor in
front of it, the shop stand, the skill board and the quit gate on the left, the gramophone
right of the middle. Everything stays clear of the HUD and of the phone's controls. The
avatar arrives at the middle.
"""
import json
import os

# The room's size and its floor and wall strips, as tools/make_room_scenes.py lays them out
# (that tool writes the room scenes when it runs, so it is not imported here).
WIDTH, HEIGHT = 18, 10
HX, HY = WIDTH / 2, HEIGHT / 2


def renderer(sprite, layer, order=0):
    c = {"type": "SpriteRenderer", "sprite": sprite, "sorting_layer": layer}
    if order:
        c["sorting_order"] = order
    return c


def box(size, trigger=False):
    c = {"type": "BoxCollider", "size": size}
    if trigger:
        c["is_trigger"] = True
    return c


def floor():
    gaps = [("FloorGapTop", [0, HY - 0.5], "rooms/floor_gap_row"),
            ("FloorGapBottom", [0, -HY + 0.5], "rooms/floor_gap_row"),
            ("FloorGapLeft", [-HX + 0.5, 0], "rooms/floor_gap_column"),
            ("FloorGapRight", [HX - 0.5, 0], "rooms/floor_gap_column")]
    return {"name": "Floor", "components": [renderer("rooms/floor", "Floor")],
            "children": [{"name": n, "position": p + [0], "components": [renderer(s, "Floor")]} for n, p, s in gaps]}


def walls():
    """The closed wall ring: two strips per side and a piece in each opening."""
    strips = []
    for name, y in (("Top", HY - 0.5), ("Bottom", -HY + 0.5)):
        for part, x in (("Left", -5), ("Right", 5)):
            strips.append(("Wall%s%s" % (name, part), [x, y], [8, 1], "rooms/wall_row"))
    for name, x in (("Left", -HX + 0.5), ("Right", HX - 0.5)):
        for part, y in (("Low", -2.5), ("High", 2.5)):
            strips.append(("Wall%s%s" % (name, part), [x, y], [1, 3], "rooms/wall_column"))
    strips += [("WallGapLeft", [-HX + 0.5, 0], [1, 2], "rooms/wall_gap_column"),
               ("WallGapRight", [HX - 0.5, 0], [1, 2], "rooms/wall_gap_column"),
               ("WallGapTop", [0, HY - 0.5], [2, 1], "rooms/wall_gap_row"),
               ("WallGapBottom", [0, -HY + 0.5], [2, 1], "rooms/wall_gap_row")]
    return {"name": "Walls", "children": [
        {"name": n, "tag": "wall", "layer": "Wall", "position": p + [0],
         "components": [renderer(s, "Objects"), box(size)]} for n, p, size, s in strips]}

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# Chapter gates: gate number (chapter - 1), the chapter's name, the wall and x. Every gate
# loads the one level scene; its room controller builds the chapter the gate wrote on the
# banner, so the generator's layout table and the story table apply chapter by chapter.
# The HUD covers the screen's top left (health, experience, weapon), its bottom left (the
# backpack, and the movement stick on phones) and, on phones, the bottom right (the action
# buttons): four gates stand in the top wall, three in the middle of the bottom wall.
GATES = [
    (0, "The Cellars", "top", -1.9),
    (1, "The Sewers", "top", 1.25),
    (2, "The Catacombs", "top", 4.4),
    (3, "The Forge", "top", 7.0),
    (4, "The Sunken Halls", "bottom", -3.6),
    (5, "The Ossuary", "bottom", -1.0),
    (6, "The Throne", "bottom", 1.6),
]
LEVEL_SCENE = "Level"

# Gate art, 32 x 36 at 16 pixels a unit, standing on its lowest row: a stone arch with a
# keystone and a dark passage that the door leaves close.
ARCH = [
    "..........kkkkkkkkkkkk..........",
    ".......kkkSSSSSlllSSSSkkk.......",
    ".....kkSSSSSSSkyykSSSSSSSkk.....",
    "....kSSSllSSSSkyykSSSSllSSSk....",
    "...kSSSSSSSkkkkkkkkkkSSSSSSSk...",
    "..kSSSSSSkkddddddddddkkSSSSSSk..",
    "..kSSSSSkdddddddddddddddkSSSSSk.",
    ".kSSllSkddddddddddddddddkSllSSk.",
    ".kSSSSkddddddddddddddddddkSSSSk.",
    ".kssSSkddddddddddddddddddkSSssk.",
    "kSSSSkddddddddddddddddddddkSSSSk",
    "kSSllkddddddddddddddddddddkllSSk",
    "kssSSkddddddddddddddddddddkSSssk",
    "kSSSSkddddddddddddddddddddkSSSSk",
    "kSSSskddddddddddddddddddddksSSSk",
    "kSllSkddddddddddddddddddddkSllSk",
    "kssSSkddddddddddddddddddddkSSssk",
    "kSSSSkddddddddddddddddddddkSSSSk",
    "kSSSskddddddddddddddddddddksSSSk",
    "kSllSkddddddddddddddddddddkSllSk",
    "kssSSkddddddddddddddddddddkSSssk",
    "kSSSSkddddddddddddddddddddkSSSSk",
    "kSSSskddddddddddddddddddddksSSSk",
    "kSllSkddddddddddddddddddddkSllSk",
    "kssSSkddddddddddddddddddddkSSssk",
    "kSSSSkddddddddddddddddddddkSSSSk",
    "kSSSskddddddddddddddddddddksSSSk",
    "kSllSkddddddddddddddddddddkSllSk",
    "kssSSkddddddddddddddddddddkSSssk",
    "kSSSSkddddddddddddddddddddkSSSSk",
    "kSSSskddddddddddddddddddddksSSSk",
    "kSllSkddddddddddddddddddddkSllSk",
    "kssSSkddddddddddddddddddddkSSssk",
    "kkkkkkddddddddddddddddddddkkkkkk",
    "kddddkddddddddddddddddddddkddddk",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
]


def door_frames():
    """The two leaves inside the arch's passage (20 wide, from row 5 down), shut, half open
    and open; the open passage shows torchlight on the floor beyond."""
    inner = []
    for r, row in enumerate(ARCH):
        inner.append([c for c in row])
    frames = []
    for opening in (0, 5, 9):
        f = [["." for _ in range(32)] for _ in range(36)]
        for r in range(5, 35):
            cells = [c for c in range(32) if ARCH[r][c] == "d"]
            if not cells:
                continue
            lo, hi = cells[0], cells[-1]
            mid = (lo + hi + 1) // 2
            for c in range(lo, hi + 1):
                left = c < mid
                edge = (c - lo) if left else (hi - c)
                half = (mid - lo) if left else (hi + 1 - mid)
                leaf = half - opening
                if edge < leaf:
                    # a wooden leaf: planks, a dark seam, iron bands and a ring
                    plank = "F" if (edge // 3) % 2 == 0 else "f"
                    ch = plank
                    if edge == leaf - 1:
                        ch = "k" if opening == 0 else "h"
                    if r in (12, 13, 26, 27):
                        ch = "S" if r in (12, 26) else "s"
                    if opening == 0 and r in (19, 20) and edge == leaf - 3:
                        ch = "y" if r == 19 else "o"
                    f[r][c] = ch
                elif r >= 28 and opening:
                    f[r][c] = "o" if r >= 31 and abs(c - 15.5) < 4 else "e"
        frames.append(["".join(row) for row in f])
    return frames


QUIT_ART = [
    "................",
    "...kkkkkkkkkk...",
    "..kSSSSSSSSSSk..",
    ".kSSkkkkkkkkSSk.",
    ".kSkdddddddddkk.",
    ".kSkdddddddddkk.",
    ".kSkddddddddokk.",
    ".kSkdddddddoykk.",
    ".kSkddddddddokk.",
    ".kSkdddddddddkk.",
    ".kSkdddddddddkk.",
    ".kSkdddddddddkk.",
    ".kSkdddddddddkk.",
    ".kSkkkkkkkkkkkk.",
    ".kkkkkkkkkkkkkk.",
    "................",
]


def write_sprites():
    lines = ["# Written by tools/make_hub_scenes.py.", "ppu 16", "",
             "sprite gate", "pivot 0.5 0", "frame"] + ARCH + ["", "sprite gate_door", "pivot 0.5 0"]
    for f in door_frames():
        lines += ["frame"] + f + [""]
    lines += ["sprite quit", "frame"] + QUIT_ART + [""]
    with open(os.path.join(ROOT, "sprites", "hub.sprite"), "w") as out:
        out.write("\n".join(lines))


def write_door_anim():
    anim = {
        "parameters": {"isOpened": {"type": "bool", "default": False}},
        "default_state": "Shut",
        "states": {
            "Shut": {"tracks": [{"property": "sprite", "keys": [[0, "hub/gate_door:0"]]}]},
            "Opening": {"duration": 0.25, "tracks": [
                {"property": "sprite", "frames": ["hub/gate_door:1", "hub/gate_door:2"], "fps": 8}]},
            "Open": {"tracks": [{"property": "sprite", "keys": [[0, "hub/gate_door:2"]]}]},
            "Closing": {"duration": 0.25, "tracks": [
                {"property": "sprite", "frames": ["hub/gate_door:1", "hub/gate_door:0"], "fps": 8}]},
        },
        "transitions": [
            {"from": "Shut", "to": "Opening", "when": [{"param": "isOpened", "value": True}]},
            {"from": "Opening", "to": "Open", "exit_time": 1},
            {"from": "Open", "to": "Closing", "when": [{"param": "isOpened", "value": False}]},
            {"from": "Closing", "to": "Shut", "exit_time": 1},
            {"from": "Closing", "to": "Opening", "when": [{"param": "isOpened", "value": True}]},
        ],
    }
    write_json(os.path.join(ROOT, "anims", "gate_door.json"), anim)


def label(name, ident, pos, size, color):
    return {"name": name, "id": ident, "position": pos + [0], "components": [
        {"type": "Text", "text": "", "font_size": size, "color": color, "shadow": True, "sorting_layer": "Overlay"}]}


def detail_label(ident, top):
    """A gate's detail text, just inside the room below its header (above it for a bottom
    gate), shown while the avatar is nearest this gate and within reach of the text."""
    node = label("Unlock", ident + "_unlock", [0, -1.2], 7, "#f2ece0")
    node["components"].append({"type": "GateDetail", "reach": 3.2})
    return node


def gate(num, chapter_name, wall, x):
    top = wall == "top"
    # The arch stands against the inside of its wall; a bottom gate is the same arch seen
    # from the room, turned over.
    # A bottom arch is sunk into its wall, to leave the middle of the room to the labels.
    base_y = HY - 2.3 if top else -HY + 2.7
    flip = 1 if top else -1
    door_y = 0
    ident = "gate%d" % num
    return {
        "name": "Gate%d" % (num + 1), "position": [x, base_y, 0],
        "scale": [1, flip, 1],
        "components": [renderer("hub/gate", "Objects", 1)],
        "children": [
            {"name": "Door", "id": ident + "_door", "position": [0, door_y, 0],
             "components": [renderer("hub/gate_door:0", "Objects", 2), {"type": "Animator", "controller": "gate_door"}]},
            {"name": "PillarLeft", "tag": "wall", "layer": "Wall", "position": [-0.85, 1.1, 0],
             "components": [box([0.3, 2.2])]},
            {"name": "PillarRight", "tag": "wall", "layer": "Wall", "position": [0.85, 1.1, 0],
             "components": [box([0.3, 2.2])]},
            {"name": "Threshold", "layer": "Trigger", "position": [0, 0.25, 0],
             "components": [box([1.2, 0.5], trigger=True),
                            {"type": "SceneChanger", "scene_name": LEVEL_SCENE, "num": num, "chapterName": chapter_name,
                             "header": ident + "_header", "unlock": ident + "_unlock"},
                            {"type": "level", "anim": ident + "_door"}]},
            # Labels sit in the gate's frame, which a bottom gate turns over: in both, "into the
            # room" from the arch's foot is down the frame.
            label("Header", ident + "_header", [0, -0.35], 8, "#f4cf57"),
            # The detail shows only while the avatar is nearest this gate (GateDetail): the
            # gates stand too close for seven two-line texts at once.
            detail_label(ident, top),
        ],
    }


def quit_gate():
    """The quit gate: walking up to it shows the E prompt; E (or the touch button) opens a
    small screen whose QUIT button ends the game."""
    panel = {"name": "Panel", "components": [
        {"type": "UiRect", "anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "size": [160, 80]},
        {"type": "Image", "color": "#2a2333"}], "children": [
        {"name": "Title", "position": [0, -8, 0], "components": [
            {"type": "UiRect", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [150, 16]},
            {"type": "Text", "text": "LEAVE THE GAME?", "font_size": 10, "color": "#f4cf57"}]},
        {"name": "Quit", "position": [-34, 10, 0], "components": [
            {"type": "UiRect", "anchor": [0.5, 0], "pivot": [0.5, 0], "size": [52, 18]},
            {"type": "Button", "sprite": "ui/button:0", "on_click": [{"target": "quit_gate", "method": "exit.exit_app"}]}],
         "children": [{"name": "Label", "components": [
             {"type": "Text", "text": "QUIT", "font_size": 8, "color": "#17121c"}]}]},
        {"name": "Stay", "position": [34, 10, 0], "components": [
            {"type": "UiRect", "anchor": [0.5, 0], "pivot": [0.5, 0], "size": [52, 18]},
            {"type": "Button", "sprite": "ui/button:0",
             "on_click": [{"target": "quit_gate", "method": "object_colider.TurnOff"}]}],
         "children": [{"name": "Label", "components": [
             {"type": "Text", "text": "STAY", "font_size": 8, "color": "#17121c"}]}]},
    ]}
    return {"object": {
        "name": "QuitGate", "id": "quit_gate", "layer": "Trigger",
        "components": [renderer("hub/quit", "Objects"), box([1.6, 1.6], trigger=True),
                       {"type": "object_colider", "obj_to_show": "prompt", "canvas": "screen", "withSound": True},
                       {"type": "exit"}],
        "children": [
            {"name": "Body", "tag": "wall", "layer": "Wall", "components": [box([0.6, 1.0])]},
            {"name": "Prompt", "id": "prompt", "active": False, "position": [0.9, 0.6, 0],
             "components": [renderer("ui/weapon/prompt", "Overlay")]},
            {"name": "Name", "position": [0.15, 0.85, 0], "components": [
                {"type": "Text", "text": "QUIT", "font_size": 8, "color": "#d3504a", "shadow": True,
                 "sorting_layer": "Overlay"}]},
            {"name": "Screen", "id": "screen", "components": [{"type": "Canvas", "sort_order": 15, "enabled": False}],
             "children": [{"name": "Shade", "components": [{"type": "Image", "color": "#17121cb0"}]}, panel]},
        ]}}


def placed(template, spot, pos):
    """The template at pos, or, while the item content has no such template yet, an empty
    object named `spot` that marks where it goes (run this tool again once it exists)."""
    if os.path.exists(os.path.join(ROOT, "templates", template + ".json")):
        return {"template": template, "position": pos + [0]}
    return {"name": spot, "position": pos + [0]}


def hub():
    return {"object": {"name": "Hub", "children": [
        floor(), walls(),
        {"name": "Gates", "children": [gate(*g) for g in GATES]},
        {"name": "Stands", "children": [
            {"template": "items/stands/shop", "position": [-5.9, -1.35, 0]},
            {"template": "items/stands/skills", "position": [-5.9, 0.45, 0]},
        ]},
        {"template": "hub/quit", "position": [-HX + 1.0, -0.45, 0]},
        placed("items/stands/gramophone", "GramophoneSpot", [4.2, -0.6]),
        {"template": "trails"},  # footprints and dirt on the floor
    ]}}


# ---- the tutorial room -------------------------------------------------------------------
# One screen, like the hub: the avatar arrives in the middle, and each lesson's thing appears
# where its hint sends the player. The hints stand in a panel at the top of the screen, right
# of the HUD's bars and weapon panel and under the warning box (which tells of the disc);
# nothing the player needs stands under the panel. The
# skill board and the shop stand on the left as in the hub, clear of the backpack slot, the
# gramophone in the top right; the lessons' things stay above the phone's buttons and right
# stick in the bottom right.
TUT_JUG = [2.4, -1.6]
TUT_CHEST = [4.0, 0.2]
TUT_ENEMY = [-1.6, 0.4]
TUT_SKILLS = [-6.6, -0.3]
TUT_SHOP = [-6.6, -2.5]
TUT_GRAMOPHONE = [6.2, 0.8]

# (keyboard and mouse, touch controls) for each step, in step order: a title and one line.
TUT_HINTS = [
    (("WELCOME, DELVER", "Seven gates, seven discs. First, the basics."),
     ("WELCOME, DELVER", "Seven gates, seven discs. First, the basics.")),
    (("WALK", "Hold {move_up} {move_left} {move_down} {move_right} to walk."),
     ("WALK", "Drag the left stick to walk.")),
    (("DASH", "Press {dash} while walking to dash."),
     ("DASH", "Tap DASH while walking.")),
    (("BREAK THE JUG", "Walk up to it and punch: {shoot}."),
     ("BREAK THE JUG", "Walk up to it and tap SHOOT to punch.")),
    (("TAKE IT", "Stand on what it left and press {pick_up}."),
     ("TAKE IT", "Stand on what it left and tap TAKE.")),
    (("BREAK THE CHEST", "A prize waits inside: punch it, {shoot}."),
     ("BREAK THE CHEST", "A prize waits inside: punch it, SHOOT.")),
    (("ARM YOURSELF", "Stand on the pistol and press {pick_up}."),
     ("ARM YOURSELF", "Stand on the pistol and tap TAKE.")),
    (("LOAD UP", "Click the ammo in your backpack."),
     ("LOAD UP", "Tap the ammo in your backpack.")),
    (("FIGHT", "Aim with the mouse and shoot: {shoot}."),
     ("FIGHT", "Aim with the right stick, tap SHOOT.")),
    (("THE DISC", "Take what the enemy dropped: {pick_up}."),
     ("THE DISC", "Take what the enemy dropped: TAKE.")),
    (("SKILLS", "At the skill board press {pick_up}, then close."),
     ("SKILLS", "At the skill board tap TAKE, then close.")),
    (("THE SHOP", "Banked experience buys weapons. Press {pick_up}."),
     ("THE SHOP", "Banked experience buys weapons. Tap TAKE.")),
    (("HAND IT IN", "Bring the disc to the gramophone, press {pick_up}."),
     ("HAND IT IN", "Bring the disc to the gramophone, tap TAKE.")),
]
# The keyboard lines name the controls in force ({action} marks, TutorialHint); the scene
# holds them with the default controls until the hint first shows.
TUT_DEFAULT_CONTROLS = {"move_up": "W", "move_left": "A", "move_down": "S", "move_right": "D", "dash": "Space",
                        "shoot": "Mouse left", "pick_up": "E"}


def tut_hint(ident, title, line):
    """One hint: a dark panel with a gold title and a white line, at the top of the screen."""
    shown = line
    for action, control in TUT_DEFAULT_CONTROLS.items():
        shown = shown.replace("{%s}" % action, control)
    text = [{"type": "Text", "text": shown, "font_size": 7, "color": "#f2ece0"}]
    if shown != line:
        text.append({"type": "TutorialHint", "line": line})
    return {"name": "Hint", "id": ident, "active": False, "layer": "UI", "position": [40, -28, 0], "components": [
        {"type": "UiRect", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [226, 27]},
        {"type": "Image", "color": "#8a84a0"}], "children": [
        {"name": "Panel", "layer": "UI", "components": [
            {"type": "UiRect", "anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "size": [224, 25]},
            {"type": "Image", "color": "#17121ce8"}]},
        {"name": "Title", "layer": "UI", "position": [0, -3, 0], "components": [
            {"type": "UiRect", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [220, 10]},
            {"type": "Text", "text": title, "font_size": 8, "color": "#f4cf57"}]},
        {"name": "Line", "layer": "UI", "position": [0, 3, 0], "components": [
            {"type": "UiRect", "anchor": [0.5, 0], "pivot": [0.5, 0], "size": [220, 10]}] + text},
    ]}


def tut_arrow(ident, pos, turn=0, active=True):
    """The bobbing arrow; it points down, or turned by `turn` degrees, with its tip at pos."""
    o = {"name": "Arrow", "id": ident, "position": pos + [0],
         "components": [{"type": "Animator", "controller": "tutorial_arrow"}],
         "children": [{"name": "Picture", "components": [renderer("tutorial/arrow", "Overlay", 2)]}]}
    if turn:
        o["rotation"] = [0, 0, turn]
    if not active:
        o["active"] = False
    return o


def tut_sign(ident, pos, text):
    """A signpost naming a stand; it nods when the player walks up to it."""
    return {"name": "Sign", "id": ident, "active": False, "layer": "Trigger", "position": pos + [0], "components": [
        renderer("tutorial/sign", "Objects", 1), box([2.4, 1.2], trigger=True),
        {"type": "Animator", "controller": "tutorial_sign"},
        {"type": "TriggerAnim", "animator": ident, "animName": "Nod"}], "children": [
        {"name": "Label", "position": [0, 0.88, 0], "components": [
            {"type": "Text", "text": text, "font_size": 7, "color": "#17121c", "sorting_layer": "Objects",
             "sorting_order": 2}]}]}


def tut_breakable(name, ident, pos, sprite, anim, item, arrow_id):
    """The chest: a solid body that shots stop at and a wider trigger that takes the hit;
    broken, it shows its pieces and leaves its item."""
    return {"name": name, "id": ident, "tag": "dest_object", "layer": "Prop", "active": False, "position": pos + [0],
            "components": [renderer(sprite, "Objects"), {"type": "Animator", "controller": anim},
                           {"type": "BoxCollider", "size": [0.7, 0.5], "offset": [0, 0.2]},
                           {"type": "BoxCollider", "size": [0.9, 0.8], "offset": [0, 0.35], "is_trigger": True},
                           {"type": "Tut_dest_object", "Name_of_destAnim": "Broken", "Item": item, "withAnim": True}],
            "children": [tut_arrow(arrow_id, [0, 1.25])]}


def tut_jug(pos, item):
    """The rooms' jug, breaking into its own pieces, with the tutorial's breakable in place
    of the rooms' (which may drop nothing); it leaves `item`. Its shadow goes with the room
    prop's breaking, so the tutorial's jug is drawn without one."""
    jug = tut_inline("props/jug", "tut_jug_", id="tut_jug", active=False, position=pos + [0])
    comps = []
    for c in jug["components"]:
        if c["type"] == "destruction_object":
            comps.append({"type": "Tut_dest_object", "Name_of_destAnim": c["Name_of_destAnim"], "Item": item,
                          "withAnim": True})
        else:
            comps.append(c)
    jug["components"] = comps
    jug["children"] = [c for c in jug["children"] if c.get("name") != "Shadow"] + [tut_arrow("tut_jug_arrow", [0, 1.0])]
    return jug


def load_template(name):
    with open(os.path.join(ROOT, "templates", name + ".json")) as f:
        return json.load(f)["object"]


def tut_inline(template, prefix, **over):
    """A template written out in the scene, its ids prefixed, so that the tutorial can point
    at objects inside it (a stand's screen, the enemy's body)."""
    node = load_template(template)
    ids = set()

    def collect(n):
        if "id" in n:
            ids.add(n["id"])
        for c in n.get("children", []):
            collect(c)
    collect(node)

    def rename(v):
        if isinstance(v, str) and v in ids:
            return prefix + v
        if isinstance(v, list):
            return [rename(x) for x in v]
        if isinstance(v, dict):
            return {k: (x if k in ("type", "method", "text", "sprite", "controller") else rename(x))
                    for k, x in v.items()}
        return v

    def walk(n):
        if "id" in n:
            n["id"] = prefix + n["id"]
        n["components"] = [rename(c) for c in n.get("components", [])]
        for c in n.get("children", []):
            walk(c)
        if not n["components"]:
            del n["components"]
    walk(node)
    node.update(over)
    return node


def tut_stand(template, prefix, pos):
    return tut_inline(template, prefix, position=pos + [0])


def tut_enemy():
    """A training enemy: the ordinary body without its brain or gun, so it is there every
    time (a brain may roll itself away) and stands still to be shot; it drops the disc."""
    body = tut_inline("enemies/body", "tut_enemy_", id="tut_enemy")
    body["components"] = [c for c in body["components"] if c["type"] != "enemyScript"]
    # The gun stays in its hand as a picture: without its aim and trigger it never fires.
    for child in body["children"]:
        if child.get("name") == "Gun":
            child["components"] = [c for c in child.get("components", [])
                                   if c["type"] not in ("enemy_gun_face", "enemyGunContainer")]
    for c in body["components"]:
        if c["type"] == "EnemyHealth":
            c["health"] = 40
            c["maxHealth"] = 40
    body["components"].append({"type": "Tut_dest_object", "enemy": True, "Item": "items/world/disc_0"})
    return {"name": "TrainingEnemy", "id": "tut_enemy_main", "active": False, "position": TUT_ENEMY + [0],
            "children": [body, tut_arrow("tut_enemy_arrow", [0, 1.05])]}


def level_object(tag):
    """An object of the level scene that enemies need (the orb list, the blood)."""
    with open(os.path.join(ROOT, "scenes", "Level.json")) as f:
        for o in json.load(f)["objects"]:
            if o.get("tag") == tag:
                return o
    raise SystemExit("Level.json has no object tagged " + tag)


def tutorial_room():
    pc = ["tut_hint_pc_%d" % i for i in range(len(TUT_HINTS))]
    phone = ["tut_hint_phone_%d" % i for i in range(len(TUT_HINTS))]
    hints = {"name": "TutorialHints", "layer": "UI", "components": [{"type": "Canvas", "sort_order": 4}], "children":
             [tut_hint(pc[i], *h[0]) for i, h in enumerate(TUT_HINTS)] +
             [tut_hint(phone[i], *h[1]) for i, h in enumerate(TUT_HINTS)] + [
                 # Over the backpack's first slot and its label (the HUD's Frame0).
                 {"name": "BackpackArrow", "id": "tut_inv_arrow", "active": False, "layer": "UI",
                  "position": [-108, 53, 0],
                  "components": [{"type": "UiRect", "anchor": [0.5, 0], "pivot": [0.5, 0], "size": [11, 12]},
                                 {"type": "Animator", "controller": "tutorial_arrow"}],
                  "children": [{"name": "Picture", "layer": "UI", "components": [
                      {"type": "UiRect", "anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "size": [11, 12]},
                      {"type": "Image", "sprite": "tutorial/arrow"}]}]}]}
    gx, gy = TUT_GRAMOPHONE
    tutorial = {"name": "Tutorial", "components": [
        {"type": "Tutorial", "popsPC": pc, "popsPhone": phone, "onPC": True,
         "jug": "tut_jug", "jug_arrow": "tut_jug_arrow", "chest": "tut_chest", "chest_arrow": "tut_chest_arrow",
         "enemyMain": "tut_enemy_main", "enemy_arrow": "tut_enemy_arrow", "enemy": "tut_enemy",
         "skillUI": "tut_skills_screen", "unlockUI": "tut_shop_screen",
         "skill_sign": "tut_skill_sign", "skill_arrow": "tut_skill_arrow",
         "unlock_sign": "tut_unlock_sign", "unlock_arrow": "tut_unlock_arrow",
         "gramophone_sign": "tut_gramophone_sign", "gramophone_arrow": "tut_gramophone_arrow",
         "inv_arrow": "tut_inv_arrow"},
        {"type": "tut_click"}]}
    return {"objects": [
        {"name": "TutorialRoom", "children": [floor(), walls()]},
        {"template": "music_player"},
        {"template": "trails"},
        level_object("scene"), level_object("blood_particle_system"),
        hints, tutorial,
        tut_jug(TUT_JUG, "weapons/ammo/pistol"),
        tut_breakable("Chest", "tut_chest", TUT_CHEST, "tutorial/chest", "tutorial_chest", "weapons/pickups/pistol",
                      "tut_chest_arrow"),
        tut_enemy(),
        {"name": "Stands", "children": [
            tut_stand("items/stands/skills", "tut_skills_", TUT_SKILLS),
            tut_stand("items/stands/shop", "tut_shop_", TUT_SHOP)]},
        tut_arrow("tut_skill_arrow", [TUT_SKILLS[0] + 0.95, TUT_SKILLS[1] + 0.45], turn=-90, active=False),
        tut_sign("tut_skill_sign", [TUT_SKILLS[0] + 2.9, TUT_SKILLS[1]], "SKILLS"),
        tut_arrow("tut_unlock_arrow", [TUT_SHOP[0] + 0.95, TUT_SHOP[1] + 0.45], turn=-90, active=False),
        tut_sign("tut_unlock_sign", [TUT_SHOP[0] + 2.9, TUT_SHOP[1]], "SHOP"),
        # The tutorial's gramophone: handing its disc (chapter 0) in ends the tutorial.
        {"template": "items/gramophone", "position": TUT_GRAMOPHONE + [0]},
        tut_arrow("tut_gramophone_arrow", [gx - 1.0, gy + 0.7], turn=90, active=False),
        tut_sign("tut_gramophone_sign", [gx, gy - 1.55], "HAND IN"),
        {"name": "Arrival", "components": [{"type": "FinishLoading"}]},
    ]}


def write_json(path, data):
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def main():
    write_sprites()
    write_door_anim()
    os.makedirs(os.path.join(ROOT, "templates", "hub"), exist_ok=True)
    write_json(os.path.join(ROOT, "templates", "hub", "hub.json"), hub())
    write_json(os.path.join(ROOT, "templates", "hub", "quit.json"), quit_gate())
    write_json(os.path.join(ROOT, "scenes", "SpawnWithout.json"), {"objects": [
        {"template": "hub/hub"},
        {"template": "music_player"},
        {"name": "Arrival", "components": [{"type": "FinishLoading"}]},
    ]})
    write_json(os.path.join(ROOT, "scenes", "Tutorial.json"), tutorial_room())


if __name__ == "__main__":
    main()
