"""How the asset tools write their files: text and JSON under assets/, the frames and the head
of a sprite file, and the E prompt with its name label that a floor item shows. Imported by
tools/make_prop_assets.py, make_item_assets.py, make_disc_assets.py, make_shop_screens.py and
make_weapon_assets.py; every file they write goes through here, so the same table always gives
the same bytes.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def write(rel, text):
    """Writes `text` to assets/`rel`, making its folders."""
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def write_json(rel, data):
    """Writes `data` to assets/`rel` as JSON indented by one space, with a final newline."""
    write(rel, json.dumps(data, indent=1) + "\n")


def frame_text(rows):
    """One frame of a sprite file from its rows of palette keys, all of one width."""
    width = len(rows[0])
    for r in rows:
        assert len(r) == width, (rows, r)
    return "frame\n" + "\n".join(rows) + "\n"


def sprite_head(comments, tool, colours=()):
    """The lines a sprite file opens with: its comment lines, which tool wrote it (`tool` is the
    tool's __file__), 16 pixels a unit, the file's own colour keys as (key, colour) pairs, and
    the blank line before the first sprite."""
    lines = ["# " + c for c in comments]
    lines.append("# Written by tools/%s." % os.path.basename(tool))
    lines.append("ppu 16")
    lines += ["color %s %s" % (k, v) for k, v in colours]
    lines.append("")
    return lines


def prompt_and_label(label="", y=0.5):
    """A floor item's E prompt, hidden until the player is near, `y` above the item, with the
    item's name label over it (ids "prompt" and "label" for the item's component)."""
    return {"name": "Prompt", "id": "prompt", "active": False, "position": [0, y, 0],
            "components": [{"type": "SpriteRenderer", "sprite": "ui/weapon/prompt", "sorting_layer": "Overlay"}],
            "children": [{"name": "Label", "id": "label", "position": [0, 0.75, 0], "components": [
                {"type": "Text", "text": label, "font_size": 8, "color": "#f2ece0", "shadow": True,
                 "sorting_layer": "Overlay"}]}]}
