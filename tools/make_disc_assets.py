#!/usr/bin/env python3
"""Writes the disc and gramophone content from its tables: the disc of every chapter (its
sprite, its floor item and its backpack entry), the gramophone's sprite, the level's
gramophone, the hub's gramophone stand with its shelf screen, and the HUD's message box.
Run it from the repository root after changing a table; the files it writes are ordinary
asset files.

    python3 tools/make_disc_assets.py
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # regenerating leaves nothing behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_writing import frame_text, prompt_and_label, sprite_head, write, write_json  # noqa: E402

# One disc a chapter, 0 the tutorial's: the name it carries on the floor and in the slot, the
# colour of its centre label (dark, light), and for chapters 1 to 7 the shelf title and the
# line the gramophone screen shows for it.
DISCS = [
    (0, "Tutorial disc", ("l", "W"), None, None),
    (1, "Disc 1", ("r", "R"), "The Cellars", "A walking tune for the first steps down the cellar stairs."),
    (2, "Disc 2", ("h", "o"), "The Sewers", "Slow and damp: water dripping in the dark under the town."),
    (3, "Disc 3", ("o", "y"), "The Catacombs", "A quick march between the bones, for those who do not stop."),
    (4, "Disc 4", ("G", "q"), "The Forge", "Heavy and patient, like hammers in a flooded hall."),
    (5, "Disc 5", ("b", "B"), "The Sunken Halls", "Fast feet in the mines, a lantern swinging ahead."),
    (6, "Disc 6", ("P", "p"), "The Ossuary", "A garden that never saw the sun, and its quiet keepers."),
    (7, "Disc 7", ("s", "l"), "The Throne", "The last song: the deep and whoever sits upon its throne."),
]

# The listen button's tint: idle, playing.
LISTEN_COLOURS = ["#ffffff", "#8fc46a"]

# The gramophone, 20 x 24, standing on its lowest row: a wooden cabinet with a turntable on
# top and a brass horn rising from its arm, its mouth open to the upper left.
GRAMOPHONE = [
    "..kkkkk.............",
    ".kyyyyyk............",
    "kyyeeeyyk...........",
    "kyeeeeeyyk..........",
    "kyeeeeeeoyk.........",
    "kyyeeeeeoyk.........",
    ".kyyeeeoyyk.........",
    "..kyyyooyyyk........",
    "...kkyyoooyyk.......",
    ".....kkyyooyyk......",
    ".......kkyyoyyk.....",
    ".........kkyyyk.....",
    "...........kyyk.....",
    "............kyk.....",
    "...kkkkkkkkkkykkkk..",
    "..kdsdsdsdsdsdsdsdk.",
    ".kkkkkkkkkkkkkkkkkkk",
    ".kgggggggggggggggggk",
    ".kFFFFFFFFFFFFFFFFFk",
    ".kFhhhhhhhhhhhhhhhFk",
    ".kFhFFFFFFyFFFFFFhFk",
    ".kFhhhhhhhhhhhhhhhFk",
    ".kfffffffffffffffffk",
    ".kfk.............kfk",
]

# The screen: its panel, the shelf down the left, the preview and its buttons on the right.
PANEL = (280, 168)
SHELF_ROW = 19     # pixels from one shelf row to the next
SHELF_TOP = 28     # from the panel's top to the first row's top
ENTRY_SIZE = 120   # a shelf entry's rectangle; its scale on the shelf makes it 18 pixels
SHELF_SCALE = 0.15  # so the preview, at 0.4, is 48 pixels
RIGHT_X = 64       # the preview column's centre, from the panel's centre


def disc_art(dark, light):
    """A record seen from above: a black rim, grey grooves, the chapter's label in the middle
    around the spindle hole, and a glint on the grooves."""
    size = 12
    c = (size - 1) / 2
    rows = []
    for y in range(size):
        row = ""
        for x in range(size):
            d = math.hypot(x - c, y - c)
            if d > 5.9:
                row += "."
            elif d > 5.0:
                row += "k"
            elif d < 0.8:
                row += "k"
            elif d < 1.8:
                row += light
            elif d < 2.6:
                row += dark
            elif (x, y) in ((3, 3), (4, 2), (2, 4)):
                row += "l"
            else:
                row += "s" if int(d * 1.6) % 2 else "d"
        rows.append(row)
    return rows


def disc_sprites():
    out = sprite_head(["The chapters' discs, 12 x 12, each with its own label colour; disc_0 is the tutorial's."],
                      __file__)
    for n, _, (dark, light), _, _ in DISCS:
        out.append("sprite disc_%d" % n)
        out.append(frame_text(disc_art(dark, light)))
    write("sprites/discs.sprite", "\n".join(out))


def gramophone_sprite():
    out = sprite_head(["The gramophone, 20 x 24, standing on its lowest row: the level's and the hub's."], __file__)
    out += ["sprite gramophone", "pivot 0.5 0.2", frame_text(GRAMOPHONE)]
    write("sprites/gramophone.sprite", "\n".join(out))


def world_disc(n, name):
    write_json("templates/items/world/disc_%d.json" % n, {"object": {
        "name": "Disc%d" % n, "layer": "Item",
        "components": [
            {"type": "SpriteRenderer", "sprite": "discs/disc_%d" % n, "sorting_layer": "Objects", "sorting_order": -2},
            {"type": "BoxCollider", "size": [0.8, 0.8], "is_trigger": True},
            {"type": "Rigidbody", "body_type": "kinematic", "gravity_scale": 0, "fixed_rotation": True},
            {"type": "inventory_object", "item_name": name, "sprite": "prompt", "text": "label",
             "backpack_template": "items/backpack/disc_%d" % n},
        ],
        "children": [prompt_and_label(""), {
            # A warmer, stronger glow than an ordinary item's: the thing the level is about.
            "name": "Glow", "scale": [1.8, 1.0, 1], "position": [0, -0.2, 0], "components": [
                {"type": "SpriteRenderer", "sprite": "weapons/glow", "color": "#f4cf5770", "sorting_layer": "Floor",
                 "sorting_order": 20}]}]}})


def backpack_disc(n, name):
    # A click on the entry hands the disc in, or says where to take it.
    write_json("templates/items/backpack/disc_%d.json" % n, {"object": {
        "name": "Disc%dEntry" % n, "id": "entry", "layer": "UI", "components": [
            {"type": "UiRect", "anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "size": [12, 12]},
            {"type": "Button", "sprite": "discs/disc_%d" % n, "keep_aspect": True,
             "on_click": [{"target": "entry", "method": "DiscInInv.UseDisc"}]},
            {"type": "InventoryObjectContainer", "item_name": name, "world_template": "items/world/disc_%d" % n},
            {"type": "DiscInInv", "discNum": n},
        ]}})


def walk_behind(sprite_id, y_from, y_to, width):
    """The strip behind a cabinet's base: while a character stands in it the cabinet's sprite is
    drawn over the character (objectsLayering), elsewhere under it. The sprite sits in the
    characters' layer so that the two orders compare."""
    return {"name": "Behind", "layer": "Trigger", "position": [0, (y_from + y_to) / 2, 0], "components": [
        {"type": "BoxCollider", "size": [width, y_to - y_from], "is_trigger": True},
        {"type": "objectsLayering", "s": [sprite_id]}]}


def level_gramophone():
    write_json("templates/items/gramophone.json", {"object": {
        "name": "Gramophone", "id": "cabinet", "tag": "GramophoneInGame", "layer": "Trigger",
        "components": [
            {"type": "SpriteRenderer", "sprite": "gramophone", "sorting_layer": "Characters"},
            # The reach: all round the cabinet, which may stand against a wall on any side.
            {"type": "BoxCollider", "size": [2.0, 1.6], "offset": [0, 0.3], "is_trigger": True},
            {"type": "GramophoneInGame", "Name": "prompt"},
        ],
        "children": [
            {"name": "Body", "tag": "wood", "layer": "Prop", "position": [0, 0.3, 0],
             "components": [{"type": "BoxCollider", "size": [1.0, 0.4]}]},
            walk_behind("cabinet", 0.45, 1.35, 1.6),
            # The E key on the cabinet and the name over the horn.
            {"name": "Prompt", "id": "prompt", "active": False, "position": [0, 0.15, 0],
             "components": [{"type": "SpriteRenderer", "sprite": "ui/weapon/prompt", "sorting_layer": "Overlay"}],
             "children": [{"name": "Label", "position": [0, 1.35, 0], "components": [
                 {"type": "Text", "text": "Gramophone", "font_size": 8, "color": "#f4cf57", "shadow": True,
                  "sorting_layer": "Overlay"}]}]},
        ]}})


def ui(name, pos, anchor, size, comps, children=None, id_=None, tag=None, active=True):
    o = {"name": name, "layer": "UI", "position": pos,
         "components": [{"type": "UiRect", "anchor": anchor, "pivot": anchor, "size": size}] + comps}
    if children:
        o["children"] = children
    if id_:
        o["id"] = id_
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    return o


def text(t, size, colour, wrap=False, align=None):
    c = {"type": "Text", "text": t, "font_size": size, "color": colour}
    if wrap:
        c["wrap"] = True
    if align:
        c["alignment"] = align
    return c


def button(label, call, target, width, id_=None, extra=None, interactable=True, label_id=None):
    b = {"type": "Button", "sprite": "ui/button:0", "on_click": [{"target": target, "method": call}]}
    if not interactable:
        b["interactable"] = False
    label_node = {"name": "Label", "layer": "UI", "components": [text(label, 8, "#17121c")]}
    if label_id:
        label_node["id"] = label_id
    return {"b": b, "label": label_node, "width": width, "id": id_, "extra": extra or []}


def button_node(name, pos, anchor, button):
    return ui(name, pos, anchor, [button["width"], 18], [button["b"]] + button["extra"], [button["label"]], id_=button["id"])


def shelf_row(i, n, title):
    top = -(SHELF_TOP + i * SHELF_ROW)
    entry = {"name": "Disc", "id": "disc%d" % n, "layer": "UI", "position": [9, 0, 0],
             "scale": [SHELF_SCALE, SHELF_SCALE, 1],
             "components": [
                 {"type": "UiRect", "anchor": [0, 0.5], "pivot": [0.5, 0.5], "size": [ENTRY_SIZE, ENTRY_SIZE]},
                 {"type": "Button", "sprite": "discs/disc_%d" % n, "keep_aspect": True,
                  "on_click": [{"target": "disc%d" % n, "method": "GramophoneDisc.clickOnDisc"}]},
                 {"type": "GramophoneDisc", "numOfDisc": n, "DiscName": "preview_name",
                  "description": "preview_text", "button": "listen"},
             ]}
    return ui("Row%d" % n, [8, top, 0], [0, 1], [124, 18], [], [
        # The empty place on the shelf, seen whether or not the disc is there.
        ui("Place", [9, 0, 0], [0, 0.5], [18, 18], [{"type": "Image", "color": "#17121c", "raycast_target": False}]),
        entry,
        ui("Title", [22, 0, 0], [0, 0.5], [102, 12], [text("###", 8, "#c8b496", align="left")],
           id_="title%d" % n),
    ])


def hub_gramophone():
    chapters = [d for d in DISCS if d[0] > 0]
    w, h = PANEL
    listen = button("Click to Play", "ListenButton.SwitchC", "listen", 92, id_="listen", interactable=False,
                    label_id="listen_label",
                    extra=[{"type": "ListenButton", "color": LISTEN_COLOURS, "Play_text": "listen_label"}])
    close = button("CLOSE", "object_colider.TurnOff", "stand", 40)
    right = [
        ui("Heading", [RIGHT_X, -26, 0], [0.5, 1], [128, 10], [text("ON THE TURNTABLE", 8, "#8a84a0")]),
        # The preview slot: a picked disc's picture is put here.
        ui("Slot", [RIGHT_X, -40, 0], [0.5, 1], [52, 52], [{"type": "Image", "color": "#17121c"}], [
            ui("Spindle", [0, 0, 0], [0.5, 0.5], [48, 48], [], tag="slot2")]),
        ui("DiscName", [RIGHT_X, -96, 0], [0.5, 1], [128, 12], [text("", 10, "#f4cf57")], id_="preview_name"),
        ui("Description", [RIGHT_X, -110, 0], [0.5, 1], [128, 30],
           [text("Pick a disc from the shelf.", 8, "#c8b496", wrap=True)], id_="preview_text"),
        button_node("Listen", [RIGHT_X - 22, 8, 0], [0.5, 0], listen),
        button_node("Close", [RIGHT_X + 48, 8, 0], [0.5, 0], close),
    ]
    panel = ui("Panel", [0, 0, 0], [0.5, 0.5], [w, h], [{"type": "Image", "color": "#2a2333"}], [
        ui("Title", [0, -6, 0], [0.5, 1], [w - 10, 16], [text("GRAMOPHONE", 16, "#f4cf57")]),
        ui("ShelfBack", [8, -SHELF_TOP + 2, 0], [0, 1], [128, SHELF_ROW * 7 + 2],
           [{"type": "Image", "color": "#3d3549", "raycast_target": False}]),
    ] + [shelf_row(i, n, title) for i, (n, _, _, title, _) in enumerate(chapters)] + right)
    screen = {"name": "Screen", "id": "screen", "tag": "gramophone", "layer": "UI",
              "components": [
                  {"type": "Canvas", "sort_order": 15, "enabled": False},
                  {"type": "GramophoneUI", "discs": ["disc%d" % n for n, *_ in chapters],
                   "discNames": ["title%d" % n for n, *_ in chapters],
                   "discsTitles": [title for _, _, _, title, _ in chapters],
                   "description": [line for _, _, _, _, line in chapters]}],
              "children": [
                  {"name": "Shade", "layer": "UI", "components": [{"type": "Image", "color": "#17121cb0"}]},
                  ui("Frame", [0, 0, 0], [0.5, 0.5], [w + 4, h + 4], [{"type": "Image", "color": "#8a84a0"}],
                     [panel])]}
    write_json("templates/items/stands/gramophone.json", {"object": {
        "name": "GramophoneStand", "id": "stand", "layer": "Trigger",
        "components": [
            {"type": "SpriteRenderer", "sprite": "gramophone", "sorting_layer": "Characters"},
            {"type": "BoxCollider", "size": [2.0, 1.6], "offset": [0, 0.3], "is_trigger": True},
            {"type": "object_colider", "obj_to_show": "prompt", "canvas": "screen", "withSound": True},
        ],
        "children": [
            {"name": "Body", "tag": "wood", "layer": "Prop", "position": [0, 0.3, 0],
             "components": [{"type": "BoxCollider", "size": [1.0, 0.4]}]},
            walk_behind("stand", 0.45, 1.35, 1.6),
            {"name": "Prompt", "id": "prompt", "active": False, "position": [0, 0.15, 0],
             "components": [{"type": "SpriteRenderer", "sprite": "ui/weapon/prompt", "sorting_layer": "Overlay"}]},
            screen,
        ]}})


def warning_box():
    write_json("templates/ui/warning_box.json", {"object": {
        "name": "WarningCanvas", "layer": "UI",
        # Over the summary screen, which opens with the hand-in's message; under the pause menu.
        "components": [{"type": "Canvas", "sort_order": 25}],
        # At the top, over the run timer for its few seconds, in two lines between the health bars
        # and the minimap: clear of the summary's frame and of the touch controls at the bottom.
        "children": [ui("WarningBox", [0, -2, 0], [0.5, 1], [150, 24],
                        [{"type": "Image", "color": "#17121c00", "raycast_target": False},
                         {"type": "Animator", "controller": "warning_box"}],
                        [{"name": "WarningText", "tag": "WarningText", "layer": "UI",
                          "components": [text("", 8, "#f4cf5700", wrap=True)]}], tag="WarningBox")]}})
    hidden = [{"property": "drawn", "keys": [[0, False]]},
              {"property": "drawn", "target": "WarningText", "keys": [[0, False]]}]
    write_json("anims/warning_box.json", {
        "default_state": "Hidden",
        "states": {
            "Hidden": {"tracks": hidden},
            "WarningBox": {"duration": 3.5, "tracks": [
                {"property": "drawn", "keys": [[0, True]]},
                {"property": "drawn", "target": "WarningText", "keys": [[0, True]]},
                {"property": "color", "keys": [[0, "#17121c00"], [0.25, "#17121cd0"], [3.0, "#17121cd0"],
                                               [3.5, "#17121c00"]]},
                {"property": "color", "target": "WarningText",
                 "keys": [[0, "#f4cf5700"], [0.25, "#f4cf57ff"], [3.0, "#f4cf57ff"], [3.5, "#f4cf5700"]]}]}},
        "transitions": [{"from": "WarningBox", "to": "Hidden", "exit_time": 1}]})


def main():
    disc_sprites()
    gramophone_sprite()
    for n, name, _, _, _ in DISCS:
        world_disc(n, name)
        backpack_disc(n, name)
    level_gramophone()
    hub_gramophone()
    warning_box()


if __name__ == "__main__":
    main()
