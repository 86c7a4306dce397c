#!/usr/bin/env python3
"""Writes the round interface sprites (joystick base and knob) as character grids.

The grids are ordinary sprite text files; this script only saves drawing circles by hand.
Run from the repository root: python3 tools/make_round_sprites.py
"""


def disc(size, ring_key, fill_key, highlight_key=None, ring=1.0):
    c = (size - 1) / 2.0
    r = size / 2.0
    rows = []
    for y in range(size):
        row = ""
        for x in range(size):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            if d > r - 0.3:
                row += "."
            elif d > r - 0.3 - ring:
                row += ring_key
            elif highlight_key and (x - c) + (y - c) < -r * 0.55 and d > r * 0.35:
                row += highlight_key
            else:
                row += fill_key
        rows.append(row)
    return rows


def write(path, header, sprites):
    with open(path, "w") as f:
        f.write(header)
        for name, frames in sprites:
            f.write("sprite %s\n" % name)
            for rows in frames:
                f.write("frame\n" + "\n".join(rows) + "\n\n")


write("assets/sprites/ui/joystick.sprite",
      "# On-screen joystick: a see-through base ring and a solid knob (made by tools/make_round_sprites.py).\n"
      "ppu 16\ncolor 1 #2a233380\ncolor 2 #8a84a0c0\n",
      [("base", [disc(40, "2", "1", ring=2.0)]), ("knob", [disc(20, "k", "S", "l")])])
