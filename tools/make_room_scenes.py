#!/usr/bin/env python3
"""Writes the room scenes assets/scenes/roomStart.json, roomEmpty.json and roomEnd.json.

Run from the repository root: python3 tools/make_room_scenes.py
(the floor and wall strips they draw come from tools/make_room_sprites.py).

Every room is one screen, 18 x 10 units, centred on its own origin: a ring of walls one unit
thick with an opening of two units in the middle of each side, a floor, and in each opening
a "wall_door" piece that closes it. The rooms stand side by side, so the pieces of two
neighbours sit back to back on the common edge. Each side has a Door whose box trigger
straddles that edge and covers both pieces; of two neighbours only the later-registered
room keeps its door active, and that door alone clears the passage. An opening whose door
is switched off stays closed by its piece. The door triggers start switched off (the room
switches them on once it stands at its cell), and so does the room-entry area (the room
controller switches it on when it releases the player).

The start room also holds a few weapons and ammunition boxes, a health potion and an old key,
the shop stand and the skill board against its top wall, and the level's gramophone against
the bottom wall, all clear of the walks of the play-through scripts and of the HUD. The boss
room holds the chapter's boss fight, whose boss drops the chapter's disc.

The Empty room also holds four enemy slots with their patrol routes (each enemy's own start
roll leaves about one in ten of them out) and the combat lock: a barrier in each opening,
switched off until an enemy chases the player. The start room and the boss room have neither.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_enemy_assets import enemy_node  # noqa: E402
import make_dressing_assets as dressing_assets  # noqa: E402
from make_boss_assets import fight_templates  # noqa: E402

WIDTH, HEIGHT = 18, 10
HX, HY = WIDTH / 2, HEIGHT / 2

# Door trigger: 1.5 units across the edge (0.75 into each room) and 1.5 along it, so it
# reaches into both rooms' pieces (each 1 unit deep, 2 long) and touches no wall beside them.
DOOR_ACROSS, DOOR_ALONG = 1.5, 1.5


def renderer(sprite, layer, order=0):
    c = {"type": "SpriteRenderer", "sprite": sprite, "sorting_layer": layer}
    if order:
        c["sorting_order"] = order
    return c


def box(size, trigger=False, enabled=True):
    c = {"type": "BoxCollider", "size": size}
    if trigger:
        c["is_trigger"] = True
    if not enabled:
        c["enabled"] = False
    return c


def floor():
    gaps = [("FloorGapTop", [0, HY - 0.5], "rooms/floor_gap_row"),
            ("FloorGapBottom", [0, -HY + 0.5], "rooms/floor_gap_row"),
            ("FloorGapLeft", [-HX + 0.5, 0], "rooms/floor_gap_column"),
            ("FloorGapRight", [HX - 0.5, 0], "rooms/floor_gap_column")]
    return {"name": "Floor", "components": [renderer("rooms/floor", "Floor")],
            "children": [{"name": n, "position": p + [0], "components": [renderer(s, "Floor")]} for n, p, s in gaps]}


def walls():
    """The wall ring without its openings: two strips per side, each drawn and solid."""
    strips = []
    for name, y in (("Top", HY - 0.5), ("Bottom", -HY + 0.5)):
        for part, x in (("Left", -5), ("Right", 5)):
            strips.append(("Wall%s%s" % (name, part), [x, y], [8, 1], "rooms/wall_row"))
    for name, x in (("Left", -HX + 0.5), ("Right", HX - 0.5)):
        for part, y in (("Low", -2.5), ("High", 2.5)):
            strips.append(("Wall%s%s" % (name, part), [x, y], [1, 3], "rooms/wall_column"))
    return {"name": "Walls", "children": [
        {"name": n, "id": "wall_" + n, "tag": "wall", "layer": "Wall", "position": p + [0],
         "components": [renderer(s, "Objects"), box(size)]} for n, p, size, s in strips]}


# side -> (centre of the piece, its size, its sprite, centre of the door on the edge,
#          door trigger size)
SIDES = {
    "left": ([-HX + 0.5, 0], [1, 2], "dressing/door/door_column", [-HX, 0], [DOOR_ACROSS, DOOR_ALONG]),
    "right": ([HX - 0.5, 0], [1, 2], "dressing/door/door_column", [HX, 0], [DOOR_ACROSS, DOOR_ALONG]),
    "top": ([0, HY - 0.5], [2, 1], "dressing/door/door_row", [0, HY], [DOOR_ALONG, DOOR_ACROSS]),
    "bottom": ([0, -HY + 0.5], [2, 1], "dressing/door/door_row", [0, -HY], [DOOR_ALONG, DOOR_ACROSS]),
}


def wall_door_pieces():
    return [{"name": "WallDoor_%s" % side, "id": "wall_door_" + side, "tag": "wall_door", "layer": "Wall",
             "position": centre + [0],
             "components": [renderer(sprite, "Objects"), box(size)]}
            for side, (centre, size, sprite, _, _) in SIDES.items()]


def doors():
    # A door draws nothing: of two neighbours only one keeps its door, so anything it drew
    # would mark the passage from one side only. The cleared opening shows the floor.
    return [{"name": "Door_%s" % side, "layer": "Trigger", "position": door + [0],
             "components": [{"type": "Door", "doorType": side}, box(trigger, trigger=True, enabled=False)]}
            for side, (_, _, _, door, trigger) in SIDES.items()]


def story_spot():
    points = [[-5, 2], [5, -2], [0, 2.5]]
    return {"name": "NPCSpawner", "components": [
        {"type": "SpawnNPC", "enabled": False, "spawnPoints": ["point%d" % i for i in range(len(points))],
         "spawnPointsHolder": "spawn_points"}],
        "children": [{"name": "SpawnPoints", "id": "spawn_points", "children": [
            {"name": "Point%d" % i, "id": "point%d" % i, "position": [p[0], p[1], 0]}
            for i, p in enumerate(points)]}]}


# Enemy slots: where each enemy stands at start and its patrol route as offsets from there.
# The routes keep a unit from the walls (the floor inside them is 16 x 8), clear of the four
# openings and of the story characters' spawn points.
ENEMY_SLOTS = [
    ([-5.5, -2.5], [[-1.5, 0.8], [1.5, 0.8], [1.5, -0.5], [-1.5, -0.5]]),
    ([5.5, 2.5], [[1.5, -0.5], [-1.5, -0.5], [-1.5, 0.6], [1.5, 0.6]]),
    ([-2.5, 1.5], [[-1.5, 1.2], [1.5, 1.2], [1.5, -1], [-1.5, -1]]),
    ([2.5, -1.5], [[1.5, -1.2], [-1.5, -1.2], [0, 1]]),
]


def enemies():
    return {"name": "Enemies", "children": [
        enemy_node("e%d_" % n, path, pos, "Enemy%d" % n, slot_mover(n)) for n, (pos, path) in enumerate(ENEMY_SLOTS)]}


def slot_mover(n):
    """The mover of enemy slot n (tools/make_enemy_assets.py), or None for the brain's own patrol
    route: the slot in the middle of the left half roams. Followers and rushers make for the
    player from the rooms next door too and crowd the walls and doorways toward it, so no slot
    carries one."""
    return [None, None, "wanderer", None][n]


def combat_lock():
    """A barrier in each opening, on this room's side of the edge, and the lock that switches
    them on while the player is in combat. An opening without a neighbour keeps its wall piece,
    and its barrier closes over it."""
    barriers = []
    for side, (centre, size, _sprite, _door, _trigger) in SIDES.items():
        kind = "column" if size[0] == 1 else "row"
        barriers.append({"template": "enemies/barrier_" + kind, "id": "barrier_" + side,
                         "name": "Barrier_" + side, "position": centre + [0]})
    return {"name": "CombatLock", "components": [
        {"type": "EnemySpawnManager", "isOpen": True, "walls": ["barrier_" + side for side in SIDES]}],
        "children": barriers}


# Breakable props and an explosive barrel in the Empty room (tools/make_prop_assets.py draws
# them): crates, pots and jugs along the walls, clear of the openings, the patrol routes, the
# story spawn points and the furnishing in the bottom-right corner, and out from under the
# HUD's corners (top left: bars and weapon panel; top right: the minimap), where a prop would
# stop shots unseen. The barrel stands between the two lower patrols, where a shot at it
# catches the enemies walking there; it exists in one room setup in three.
ROOM_PROPS = [("props/jug", [2.8, 3.4]), ("props/crate", [1.9, 3.5]), ("props/pot", [-3.2, 3.6]),
              ("props/pot", [-2.9, -3.4]), ("props/crate", [-7.45, -3.65]), ("props/jug", [7.0, 1.4])]
BARREL_AT = [-1.5, -2.6]


def room_props():
    return {"name": "Props", "children": [{"template": t, "position": p + [0]} for t, p in ROOM_PROPS] +
            [{"template": "props/barrel", "position": BARREL_AT + [0]}]}


# The start room's few weapons and ammunition boxes, to fight the first enemies with.
START_PICKUPS = [("weapons/pickups/pistol", [-3, 2]), ("weapons/pickups/rifle", [3, 2]),
                 ("weapons/pickups/shotgun", [-5, -1.5]), ("weapons/pickups/shuriken", [5, -1.5]),
                 ("weapons/ammo/pistol", [-2, -2.5]), ("weapons/ammo/rifle", [2, -2.5]),
                 ("weapons/ammo/shotgun", [-6.5, -3])]


# The start room's carryable things, its two stands, and the gramophone to which the chapter's
# disc is carried back: against the bottom wall left of the door, between the backpack row
# and the pistol ammunition, where neither the HUD nor the touch controls hide it.
START_ITEMS = [("items/world/health_potion", [0.6, -3.6]), ("items/world/old_key", [-7.2, -0.6])]
START_STANDS = [("items/stands/shop", [-2.9, 3.4]), ("items/stands/skills", [2.9, 3.4])]
GRAMOPHONE_AT = [-3.6, -3.35]
# The rack that lays the weapons bought in the hub's shop: a row across the room's middle.
WEAPON_RACK_AT = [0, 1.0]
CHAPTERS = 8  # 0, the tutorial, to 7


def boss_spot():
    """The boss room's middle: the chapter's fight (tools/make_boss_assets.py), the boss asleep
    among its towers, its waypoints around the room. The boss drops the chapter's disc."""
    return {"name": "BossSpot", "position": [0, 0, 0],
            "components": [{"type": "ChapterSpawn", "templates": fight_templates()}]}


def dressing(kind):
    """The chapter's look (tools/make_dressing_assets.py): its floor with its scattered
    decoration, the tint of its walls and door pieces, and in the start room its variant. None
    of it collides, so no walk, patrol or pick-up is in its way."""
    wall_ids = ["wall_Wall%s%s" % (a, b) for a in ("Top", "Bottom") for b in ("Left", "Right")] + \
               ["wall_Wall%s%s" % (a, b) for a in ("Left", "Right") for b in ("Low", "High")]
    components = [{"type": "SpawnGrid", "grids": dressing_assets.GRID_TEMPLATES},
                  {"type": "DoorColor", "colors": dressing_assets.DOOR_COLORS,
                   "sprites": ["wall_door_" + side for side in SIDES]}]
    children = [{"name": "WallColor", "components": [
        {"type": "DoorColor", "colors": dressing_assets.WALL_COLORS, "sprites": wall_ids}]}]
    if kind == "Start":
        children.append({"name": "StartVariant", "components": [
            {"type": "SpawnStartTemplate", "templates": dressing_assets.START_TEMPLATES}]})
    return {"name": "Dressing", "components": components, "children": children}


# The story characters that belong to a room kind rather than to the story rooms the room
# controller draws: each chapter's warden low in the start room, right of the bottom door,
# where neither the minimap nor the touch controls hide it, clear of the pick-ups, the stands
# and the play-through walks; and the
# keeper of the chapter's gate in the boss room, between the boss's spot and the top door,
# so that its last words are spoken within reach of the boss. Both come from
# tools/make_story_assets.py; the tutorial, chapter 0, has neither.
STORY_SPOTS = {"Start": ("WardenSpot", [2.8, -3.5], "warden"), "End": ("KeeperSpot", [0, 2.5], "keeper")}


def story_characters(kind):
    if kind not in STORY_SPOTS:
        return []
    name, at, who = STORY_SPOTS[kind]
    return [{"name": name, "position": at + [0], "components": [
        {"type": "ChapterSpawn", "templates": [None] + ["story/ch%d_%s" % (n, who) for n in range(1, CHAPTERS)]}]}]


def room(kind, quiet=False):
    children = [floor(), walls()] + wall_door_pieces() + doors() + [dressing(kind)]
    if kind == "Empty":
        children.append(story_spot())
        if not quiet:
            children.append(enemies())
            children.append(combat_lock())
            children.append(room_props())
    if kind == "Start":
        children.append({"name": "Pickups", "children": [{"template": t, "position": p + [0]}
                                                         for t, p in START_PICKUPS]})
        children.append({"name": "Items", "children": [{"template": t, "position": p + [0]} for t, p in START_ITEMS]})
        children.append({"name": "Stands", "children": [{"template": t, "position": p + [0]}
                                                        for t, p in START_STANDS]})
        children.append({"template": "items/gramophone", "position": GRAMOPHONE_AT + [0]})
        children.append({"template": "items/weapon_rack", "position": WEAPON_RACK_AT + [0]})
    if kind == "End":
        children.append(boss_spot())
    children += story_characters(kind)
    root = {"name": "room" + kind, "layer": "Trigger",
            "components": [{"type": "Room", "Width": WIDTH, "Height": HEIGHT},
                           # The room-entry area that the player's "cam_switch" marker meets:
                           # the floor inside the walls, short of the door triggers, so that
                           # it overlaps no collider of the room itself.
                           box([WIDTH - 2.2, HEIGHT - 2.2], trigger=True, enabled=False)],
            "children": children}
    return {"objects": [root]}


def write_scene(path, scene):
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


for kind in ("Start", "Empty", "End"):
    write_scene("assets/scenes/room%s.json" % kind, room(kind))
# The walking tests cross Empty rooms to test doors, the camera and the minimap: they get the
# same room without its enemies and lock, which would chase the avatar and bar the way.
write_scene("tests/dungeon/fixtures/scenes/roomEmpty.json", room("Empty", quiet=True))
