#!/usr/bin/env python3
"""Writes the room scenes assets/scenes/roomStart.json, roomEmpty.json and roomEnd.json.

Run from the repository root: python3 tools/make_room_scenes.py

Every room is one screen, 18 x 10 units, centred on its own origin: a ring of wall tiles
with an opening of two tiles in the middle of each side, a floor, and in each opening a
"wall_door" piece that closes it. The rooms stand side by side, so the pieces of two
neighbours sit back to back on the common edge. Each side has a Door whose box trigger
straddles that edge and covers both pieces; of two neighbours only the later-registered
room keeps its door active, and that door alone clears the passage. The door triggers and
the room-entry area start switched off: the room switches them on once it stands at its
cell. An opening whose door
is switched off stays closed by its piece.
"""
import json

WIDTH, HEIGHT = 18, 10
HALF_W, HALF_H = WIDTH // 2, HEIGHT // 2
OPENING = (-1, 0)  # the two tile columns / rows of an opening, as lower-left tile indices

# Door trigger: 1.5 units across the edge (0.75 into each room), 1.5 along it, so it covers
# the whole of both pieces' overlap zone and nothing else.
DOOR_ACROSS, DOOR_ALONG = 1.5, 1.5


def sprite(name, pos, sprite_name, layer):
    return {"name": name, "position": pos,
            "components": [{"type": "SpriteRenderer", "sprite": sprite_name, "sorting_layer": layer}]}


def box(size, trigger=False, offset=None, enabled=True):
    c = {"type": "BoxCollider", "size": size}
    if not enabled:
        c["enabled"] = False
    if trigger:
        c["is_trigger"] = True
    if offset:
        c["offset"] = offset
    return c


def floor_frame(tx, ty):
    return (tx * 7 + ty * 3) % 3 if (tx + ty) % 5 == 0 else 0


def in_opening(tx, ty):
    """Whether wall tile (tx, ty) (lower-left corner indices) lies in an opening."""
    if ty in (-HALF_H, HALF_H - 1):
        return tx in OPENING
    if tx in (-HALF_W, HALF_W - 1):
        return ty in OPENING
    return False


def floor():
    tiles = []
    for ty in range(-HALF_H + 1, HALF_H - 1):
        for tx in range(-HALF_W + 1, HALF_W - 1):
            tiles.append(sprite("Floor_%d_%d" % (tx, ty), [tx + 0.5, ty + 0.5, 0],
                                "tiles/floor:%d" % floor_frame(tx, ty), "Floor"))
    # Floor under the openings, seen once a piece is cleared.
    for tx in OPENING:
        for ty in (-HALF_H, HALF_H - 1):
            tiles.append(sprite("Floor_%d_%d" % (tx, ty), [tx + 0.5, ty + 0.5, 0], "tiles/floor:0", "Floor"))
    for ty in OPENING:
        for tx in (-HALF_W, HALF_W - 1):
            tiles.append(sprite("Floor_%d_%d" % (tx, ty), [tx + 0.5, ty + 0.5, 0], "tiles/floor:0", "Floor"))
    return {"name": "Floor", "children": tiles}


def wall_tiles():
    tiles = []
    for tx in range(-HALF_W, HALF_W):
        for ty in (-HALF_H, HALF_H - 1):
            if not in_opening(tx, ty):
                tiles.append(sprite("Wall_%d_%d" % (tx, ty), [tx + 0.5, ty + 0.5, 0], "tiles/wall", "Objects"))
    for ty in range(-HALF_H + 1, HALF_H - 1):
        for tx in (-HALF_W, HALF_W - 1):
            if not in_opening(tx, ty):
                tiles.append(sprite("Wall_%d_%d" % (tx, ty), [tx + 0.5, ty + 0.5, 0], "tiles/wall", "Objects"))
    return tiles


def wall_blocks():
    """Solid colliders of the wall ring, two per side (either side of the opening)."""
    blocks = []
    o_lo, o_hi = OPENING[0], OPENING[-1] + 1  # the opening spans [o_lo, o_hi)
    # Top and bottom rows: from the corner to the opening and from the opening to the corner.
    for name, y in (("Top", HALF_H - 0.5), ("Bottom", -HALF_H + 0.5)):
        left_len, right_len = o_lo + HALF_W, HALF_W - o_hi
        blocks.append({"name": "Wall%sLeft" % name, "tag": "wall", "layer": "Wall",
                       "position": [-HALF_W + left_len / 2, y, 0], "components": [box([left_len, 1])]})
        blocks.append({"name": "Wall%sRight" % name, "tag": "wall", "layer": "Wall",
                       "position": [HALF_W - right_len / 2, y, 0], "components": [box([right_len, 1])]})
    # Left and right columns between the rows.
    for name, x in (("Left", -HALF_W + 0.5), ("Right", HALF_W - 0.5)):
        low_len, high_len = o_lo + HALF_H - 1, HALF_H - 1 - o_hi
        blocks.append({"name": "Wall%sLow" % name, "tag": "wall", "layer": "Wall",
                       "position": [x, -HALF_H + 1 + low_len / 2, 0], "components": [box([1, low_len])]})
        blocks.append({"name": "Wall%sHigh" % name, "tag": "wall", "layer": "Wall",
                       "position": [x, HALF_H - 1 - high_len / 2, 0], "components": [box([1, high_len])]})
    return blocks


# side -> (piece centre, piece size, door centre, door trigger size, tiles of the piece)
def sides():
    along = len(OPENING)
    mid = (OPENING[0] + OPENING[-1] + 1) / 2  # centre of the opening along its side
    return {
        "left": ([-HALF_W + 0.5, mid], [1, along], [-HALF_W, mid], [DOOR_ACROSS, DOOR_ALONG],
                 [[-HALF_W + 0.5, t + 0.5] for t in OPENING]),
        "right": ([HALF_W - 0.5, mid], [1, along], [HALF_W, mid], [DOOR_ACROSS, DOOR_ALONG],
                  [[HALF_W - 0.5, t + 0.5] for t in OPENING]),
        "top": ([mid, HALF_H - 0.5], [along, 1], [mid, HALF_H], [DOOR_ALONG, DOOR_ACROSS],
                [[t + 0.5, HALF_H - 0.5] for t in OPENING]),
        "bottom": ([mid, -HALF_H + 0.5], [along, 1], [mid, -HALF_H], [DOOR_ALONG, DOOR_ACROSS],
                   [[t + 0.5, -HALF_H + 0.5] for t in OPENING]),
    }


def wall_door_pieces():
    pieces = []
    for side, (centre, size, _, _, tiles) in sides().items():
        children = [sprite("Tile%d" % i, [t[0] - centre[0], t[1] - centre[1], 0], "tiles/wall", "Objects")
                    for i, t in enumerate(tiles)]
        pieces.append({"name": "WallDoor_%s" % side, "tag": "wall_door", "layer": "Wall",
                       "position": [centre[0], centre[1], 0], "components": [box(size)],
                       "children": children})
    return pieces


def doors():
    out = []
    for side, (_, _, door_centre, trigger, _) in sides().items():
        # The door stands on the room's edge; its sprite (the open doorway) sits on this side.
        inward = {"left": [0.5, 0], "right": [-0.5, 0], "top": [0, -0.5], "bottom": [0, 0.5]}[side]
        out.append({"name": "Door_%s" % side, "layer": "Trigger",
                    "position": [door_centre[0], door_centre[1], 0],
                    "components": [{"type": "Door", "doorType": side}, box(trigger, trigger=True, enabled=False)],
                    "children": [{"name": "Doorway", "position": [inward[0], inward[1], 0],
                                  "components": [{"type": "SpriteRenderer", "sprite": "tiles/door:1",
                                                  "sorting_layer": "Floor", "sorting_order": 1}]}]})
    return out


def story_spot():
    points = [[-5, 2], [5, -2], [0, 2.5]]
    return {"name": "NPCSpawner", "components": [
        {"type": "SpawnNPC", "enabled": False, "spawnPoints": ["point%d" % i for i in range(len(points))],
         "spawnPointsHolder": "spawn_points"}],
        "children": [{"name": "SpawnPoints", "id": "spawn_points", "children": [
            {"name": "Point%d" % i, "id": "point%d" % i, "position": [p[0], p[1], 0]}
            for i, p in enumerate(points)]}]}


def room(kind):
    children = [floor(), {"name": "Walls", "children": wall_tiles() + wall_blocks()}]
    children += wall_door_pieces()
    children += doors()
    if kind == "Empty":
        children.append(story_spot())
    if kind == "End":
        children.append({"name": "BossSpot", "position": [0, 0, 0]})
    root = {"name": "room" + kind, "layer": "Trigger",
            "components": [{"type": "Room", "Width": WIDTH, "Height": HEIGHT},
                           # The room-entry area: the player's "cam_switch" marker meets it.
                           # It is switched on once the room stands at its cell.
                           box([WIDTH - 1, HEIGHT - 1], trigger=True, enabled=False)],
            "children": children}
    return {"objects": [root]}


for kind in ("Start", "Empty", "End"):
    with open("assets/scenes/room%s.json" % kind, "w") as f:
        json.dump(room(kind), f, indent=1)
        f.write("\n")
