#!/usr/bin/env python3
"""Writes the tutorial room's own art: the bobbing arrow that points at the next thing to do
(sprites/tutorial.sprite "arrow", anims/tutorial_arrow.json), the wooden signpost that names
a stand (sprite "sign", nodding once when the player walks up: anims/tutorial_sign.json) and
the treasure chest that breaks open (sprite "chest", anims/tutorial_chest.json). The jug is
the rooms' own (tools/make_prop_assets.py).

Run from the repository root: python3 tools/make_tutorial_assets.py
The tutorial scene that places them is written by tools/make_hub_scenes.py.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# 11 x 12, pointing down, standing on its tip: a gold arrow with a dark outline and a light
# edge on its left, so it reads on the brown floor and on the grey stone alike.
ARROW = [
    "...kkkkk...",
    "...kWyyk...",
    "...kWyyk...",
    "...kWyyk...",
    "...kWyok...",
    "kkkkWyokkkk",
    "kWWWyyyyyok",
    ".kWyyyyyok.",
    "..kWyyyok..",
    "...kWyok...",
    "....kok....",
    ".....k.....",
]

# 40 x 20, standing on its post: a plank board with a darker lower edge; the text label sits
# on the board.
SIGN = [
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    "kWgggggggggggggggggggggggggggggggggggggk",
    "kgWggggggggggggggggggggggggggggggggggWgk",
    "kgggggggggggggggggggFggggggggggggggggggk",
    "kggggggggggggggggggggggggggggggggggggggk",
    "kggggggggggggggggggggggggggggggggggggggk",
    "kgggggggggggggggggggFggggggggggggggggggk",
    "kgFggggggggggggggggggggggggggggggggggFgk",
    "kFgggggggggggggggggggggggggggggggggggggk",
    "kFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFk",
    "kkkkkkkkkkkkkkkkkkhFFhkkkkkkkkkkkkkkkkkk",
    "..................kFhk..................",
    "..................kFhk..................",
    "..................kFhk..................",
    "..................kFhk..................",
    "..................kFhk..................",
    "..................kFhk..................",
    ".................kkFhkk.................",
    "................keeeeeek................",
    ".................kkkkkk.................",
]

# 18 x 16 chest frames, standing on the lowest row: shut with a gold lock, then burst open:
# the lid thrown back showing its dark inside, the lock gone and the front split.
CHEST_SHUT = [
    "..................",
    "...kkkkkkkkkkkk...",
    "..kFggggggggggFk..",
    ".kFgggggggggggggk.",
    ".kgFFFFFFFFFFFFgk.",
    ".kSFFFFFFFFFFFFSk.",
    ".kkkkkkkkyykkkkkk.",
    ".kSggggggkoykgggk.",
    ".kSFgggggkyykFggk.",
    ".kSFFFFFFkkkkFFFk.",
    ".kSFFFFFFFFFFFFFk.",
    ".kSFfFFFFFFFFFfFk.",
    ".kSFFFFFFFFFFFFFk.",
    ".kSfffffffffffffk.",
    ".kkkkkkkkkkkkkkkk.",
    "..................",
]
CHEST_BROKEN = [
    "...kkkkkkkkkkkk...",
    "..kfeeeeeeeeeefk..",
    "..kfeeeeeeeeeefk..",
    "..kFffffffffffFk..",
    "...kkkkkkkkkkkk...",
    ".kkkkkkkkkkkkkkkk.",
    ".kSddddddddddddSk.",
    ".kSdkddddddddkdSk.",
    ".kkkkkkkkkkkkk.kk.",
    ".kSFFFFFk.kFFFFFk.",
    ".kSFFFFFFkFFFFFFk.",
    ".kSFfFFFFFkFFFfFk.",
    ".kSFFFFFFkFFFFFFk.",
    ".kSffffffkfffffk..",
    ".kkkkkkkkkkkkkkk..",
    "..................",
]


def write_sprites():
    lines = ["# Written by tools/make_tutorial_assets.py.", "ppu 16", "",
             "sprite arrow", "pivot 0.5 0", "frame"] + ARROW + [""]
    lines += ["sprite sign", "pivot 0.5 0", "frame"] + SIGN + [""]
    lines += ["sprite chest", "pivot 0.5 0.1", "frame"] + CHEST_SHUT + ["", "frame"] + CHEST_BROKEN + [""]
    with open(os.path.join(ROOT, "sprites", "tutorial.sprite"), "w") as out:
        out.write("\n".join(lines))


def write_json(path, data):
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def write_anims():
    # The arrow bobs a quarter unit over a second, on whole pixels.
    bob = [[i / 8, [0, round(abs(4 - i) / 16, 4), 0]] for i in range(9)]
    write_json(os.path.join(ROOT, "anims", "tutorial_arrow.json"), {
        "default_state": "Bob",
        "states": {"Bob": {"duration": 1, "loop": True, "tracks": [
            {"property": "position", "target": "Picture", "keys": bob}]}},
        "transitions": [],
    })
    write_json(os.path.join(ROOT, "anims", "tutorial_sign.json"), {
        "default_state": "Still",
        "states": {
            "Still": {"tracks": [{"property": "rotation", "keys": [[0, [0, 0, 0]]]}]},
            "Nod": {"duration": 0.45, "tracks": [{"property": "rotation", "keys": [
                [0, [0, 0, 0]], [0.1, [0, 0, 6]], [0.25, [0, 0, -4]], [0.35, [0, 0, 2]], [0.45, [0, 0, 0]]]}]},
        },
        "transitions": [{"from": "Nod", "to": "Still", "exit_time": 1}],
    })
    write_json(os.path.join(ROOT, "anims", "tutorial_chest.json"), {
        "default_state": "Shut",
        "states": {
            "Shut": {"tracks": [{"property": "sprite", "keys": [[0, "tutorial/chest:0"]]}]},
            "Broken": {"duration": 0.3, "tracks": [
                {"property": "sprite", "keys": [[0, "tutorial/chest:1"]]},
                {"property": "scale", "keys": [[0, [1.15, 0.85, 1]], [0.12, [0.95, 1.05, 1]], [0.3, [1, 1, 1]]]}]},
        },
        "transitions": [],
    })


def main():
    write_sprites()
    write_anims()


if __name__ == "__main__":
    main()
