#!/usr/bin/env python3
"""Writes assets/scenes/gallery.json, the test scene that shows every renderer and widget.

Run from the repository root: python3 tools/make_gallery_scene.py
Pixel checks in tests/platform/render/gallery_test.cpp rely on these placements.
"""
import json

objects = []
objects.append({"name": "Camera", "position": [0, 0, -10],
                "components": [{"type": "Camera", "size": 6.75}]})

# A small room: a floor of 14 x 7 tiles with a wall row on top and a door in it.
room = {"name": "Room", "children": []}
for y in range(-3, 4):
    for x in range(-7, 7):
        frame = (x * 7 + y * 3) % 3 if (x + y) % 4 == 0 else 0
        room["children"].append({"name": "Floor_%d_%d" % (x, y), "position": [x + 0.5, y + 0.5, 0],
                                 "components": [{"type": "SpriteRenderer", "sprite": "tiles/floor:%d" % frame,
                                                 "sorting_layer": "Floor"}]})
for x in range(-7, 7):
    sprite = "tiles/door:0" if x == 0 else "tiles/wall"
    room["children"].append({"name": "Wall_%d" % x, "position": [x + 0.5, 4.5, 0],
                             "components": [{"type": "SpriteRenderer", "sprite": sprite, "sorting_layer": "Objects"}]})
objects.append(room)

def sprite(name, pos, sprite_name, **extra):
    comp = {"type": "SpriteRenderer", "sprite": sprite_name, "sorting_layer": "Characters"}
    comp.update(extra.pop("fields", {}))
    obj = {"name": name, "position": pos, "components": [comp]}
    obj.update(extra)
    return obj

objects.append(sprite("Player", [-4, 1, 0], "player/idle:0"))
objects.append(sprite("PlayerMirrored", [-2, 1, 0], "player/walk:2", rotation=[0, 180, 0]))
objects.append(sprite("PlayerFlippedY", [0, 1, 0], "player/idle:0", fields={"flip_y": True}))
objects.append(sprite("PlayerTurned", [2, 1, 0], "player/walk:0", rotation=[0, 0, 45]))
objects.append(sprite("PlayerBig", [4.5, 1.5, 0], "player/idle:1", scale=[2, 2, 1]))
objects.append(sprite("PlayerTinted", [-4, -1.5, 0], "player/idle:0", fields={"color": "#ff8080c0"}))
objects.append(sprite("PlayerFlash", [-2, -1.5, 0], "player/idle:0", fields={"material": "WhiteFlash"}))
objects.append(sprite("Crosshair", [0, -1.5, 0], "ui/crosshair", fields={"sorting_layer": "Overlay"}))
objects.append({"name": "WorldLabel", "position": [3, -1.5, 0],
                "components": [{"type": "Text", "text": "world text", "font_size": 8, "color": "#f4cf57", "shadow": True,
                                "sorting_layer": "Overlay"}]})

objects.append({"name": "VisionCone", "position": [-6.5, -2.5, 0],
                "components": [{"type": "MeshRenderer", "material": "cone_red", "sorting_layer": "Floor",
                                "sorting_order": 5},
                               {"type": "FanMesh", "direction": 45, "fov": 60, "distance": 3, "rays": 50}]})
objects.append({"name": "Trails",
                "components": [{"type": "QuadBatch", "sprite": "fx/effects/footprint", "sorting_layer": "Floor",
                                "sorting_order": 1,
                                "quads": [{"position": [-6, 3, 0], "size": [1, 1, 0]},
                                          {"position": [-4.5, 3, 0], "rotation": 45, "size": [0.5, 0.5, 0]},
                                          {"position": [-3.5, 3, 0], "size": [0.5, 0.5, 0], "skewed": True}]},
                               ]})
objects.append({"name": "Dirt",
                "components": [{"type": "QuadBatch", "sprite": "fx/effects/dirt", "sorting_layer": "Floor",
                                "sorting_order": 2,
                                "quads": [{"position": [-5, 3, 0], "size": [1, 1, 0], "frame": 2}]}]})
objects.append({"name": "Sparks", "position": [6, -2.5, 0],
                "components": [{"type": "ParticleEmitter", "start_color": "#f4cf57", "end_color": "#f4cf57",
                                "burst": 12, "radius": 0.6, "speed": [0, 0], "start_size": 0.2, "end_size": 0.2,
                                "lifetime": [1000, 1000], "play_on_start": True, "sorting_layer": "Effects"}]})
# The effects stand still, so a window (clock time) and headless (fixed steps) show the same.
objects.append({"name": "Blood", "position": [5.5, 3, 0],
                "components": [{"type": "BloodSplash", "burst": 14, "radius": 0.5, "speed": [0, 0],
                                "lifetime": [1000, 1000], "end_color": "#8f2f37", "play_on_start": True}]})
objects.append({"name": "Casings", "position": [6.3, -0.5, 0],
                "components": [{"type": "ShellCasings", "burst": 4, "radius": 0.5, "speed": [0, 0],
                                "lifetime": [1000, 1000], "play_on_start": True}]})

ui = {"name": "Canvas", "components": [{"type": "Canvas", "sort_order": 0}], "children": [
    {"name": "Title", "position": [4, -4, 0],
     "components": [{"type": "UiRect", "anchor": [0, 1], "pivot": [0, 1], "size": [200, 12]},
                    {"type": "Text", "text": "Gallery: every renderer and widget", "font_size": 9,
                     "alignment": "left", "color": "#f2ece0"}]},
    {"name": "HealthBack", "position": [4, -18, 0],
     "components": [{"type": "UiRect", "anchor": [0, 1], "pivot": [0, 1], "size": [64, 10]},
                    {"type": "Image", "sprite": "ui/bar:0"}]},
    {"name": "HealthFill", "position": [4, -18, 0],
     "components": [{"type": "UiRect", "anchor": [0, 1], "pivot": [0, 1], "size": [64, 10]},
                    {"type": "Image", "sprite": "ui/bar:1", "fill_amount": 0.6}]},
    {"name": "Slot", "position": [-6, -6, 0],
     "components": [{"type": "UiRect", "anchor": [1, 1], "pivot": [1, 1], "size": [40, 40]},
                    {"type": "Image", "sprite": "ui/slot:1", "keep_aspect": True}]},
    {"name": "Button", "id": "button", "position": [-8, 8, 0],
     "components": [{"type": "UiRect", "anchor": [1, 0], "pivot": [1, 0], "size": [80, 32]},
                    {"type": "Button", "sprite": "ui/button:0"}],
     "children": [{"name": "Label", "components": [{"type": "Text", "text": "Dash", "font_size": 10,
                                                     "color": "#17121c"}]}]},
    {"name": "Joystick", "position": [12, 12, 0],
     "components": [{"type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "size": [48, 48]},
                    {"type": "Joystick", "base_sprite": "ui/joystick/base", "knob_sprite": "ui/joystick/knob",
                     "radius": 16, "knob_size": 24}]},
]}
objects.append(ui)

with open("assets/scenes/gallery.json", "w") as f:
    json.dump({"objects": objects}, f, indent=1)
    f.write("\n")
