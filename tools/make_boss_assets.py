#!/usr/bin/env python3
"""Writes the boss fights of the seven chapters from the tables below: each boss's sprites
(drawn from one of the enemy kinds, recoloured, crowned and at twice the pixel size, facing
left), its animation controller, the healing tower with its ten charge pictures, the healing
particle, and the templates under templates/enemies/bosses/: one per chapter holding the boss
(asleep: its mover, health and gun switched off until its character's last words), its
waypoints and its towers. tools/make_room_scenes.py places the chapter's template in the boss
room. Run it from the repository root after changing a table:

    python3 tools/make_boss_assets.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_enemy_assets as enemies  # noqa: E402
from make_enemy_assets import (ENEMY_BODY_ORDER, GUNS, LOCAL_COLOURS, WHITE, body_frame, clear, darken, death_frames, emitter, flash,  # noqa: E402,E501
                               frame, frames_track, healthbar_child, hurt_tint, sr, white_flash, write, write_json)

KINDS = {k[0]: k for k in enemies.KINDS}
GUN_INDEX = {g[0]: i for i, g in enumerate(GUNS)}

# ---- the bosses ----------------------------------------------------------------------------
# chapter, name, the kind it is drawn from, its colour swaps (palette keys), the crown's keys
# (band, jewel), health, gun, seconds between shots, walking speed u/s, the waypoint loop
# (offsets from the boss room's middle), the towers (2 to 4, offsets from the middle). The
# boss stands at (0, 1) until it wakes. The room's floor inside the walls is 16 x 8.
BOSSES = [
    (1, "Grunt Warlord", "grunt", {"q": "o", "G": "g", "F": "r", "f": "h"}, ("y", "R"), 300, "pistol", 0.8, 1.6,
     [[-3, 1.5], [3, 1.5], [3, -1.5], [-3, -1.5]], [[-6, 2.6], [6, 2.6]]),
    (2, "Scrap Queen", "scav", {"S": "b", "l": "B", "p": "w"}, ("y", "G"), 450, "sawnoff", 1.1, 1.8,
     [[-4, 0.5], [0, 2], [4, 0.5], [0, -2]], [[-6, 2.6], [6, 2.6], [0, -3]]),
    (3, "Bone King", "skeleton", {"W": "y", "w": "o"}, ("W", "r"), 600, "caster", 0.8, 1.7,
     [[-5, -1], [-2, 2], [2, 2], [5, -1]], [[-6, 2.6], [6, 2.6], [-6, -2.6]]),
    (4, "High Cultist", "cultist", {"R": "2", "r": "1", "o": "3"}, ("y", "B"), 750, "blaster", 0.6, 1.9,
     [[-3, 2], [3, 2], [3, -2], [-3, -2]], [[-6, 2.6], [6, 2.6], [-6, -2.6], [6, -2.6]]),
    (5, "Ghoul Mother", "ghoul", {"4": "1", "5": "2", "G": "3"}, ("y", "q"), 900, "bile", 1.2, 1.5,
     [[-5, 2], [5, 2], [0, -1.5]], [[-6, 2.6], [6, 2.6], [0, -3]]),
    (6, "Brute Chieftain", "brute", {"q": "R", "G": "r", "P": "o"}, ("y", "B"), 1100, "hurler", 0.9, 1.3,
     [[-4, 1.5], [4, 1.5], [4, -1.5], [-4, -1.5]], [[-6, 2.6], [6, 2.6], [-6, -2.6], [6, -2.6]]),
    (7, "Iron Tyrant", "ironclad", {"6": "1", "7": "2", "8": "3"}, ("y", "R"), 1300, "blaster", 0.45, 1.4,
     [[-5, 2], [0, -1.5], [5, 2], [0, 1]], [[-6, 2.6], [6, 2.6], [-6, -2.6], [6, -2.6]]),
]

BOSS_PPU = 8      # the kinds' art at twice its pixel size
STAND_AT = [0, 1]  # where a sleeping boss stands, from the room's middle
TOWER_HEALTH = 90
TOWER_STAGES = 10


def mirrored(rows):
    return [r[::-1] for r in rows]


def crowned(upper, keys):
    """The upper body with a crown on its head: a band of three points over the topmost row."""
    band, jewel = keys
    top = next(i for i, r in enumerate(upper) if r.strip("."))
    if top < 2:
        return list(upper)
    cols = [i for i, ch in enumerate(upper[top]) if ch != "."]
    c = (min(cols) + max(cols)) // 2
    out = [list(r) for r in upper]
    for dx, ch in ((-2, band), (0, jewel), (2, band)):
        out[top - 2][c + dx] = ch
    for dx in range(-2, 3):
        out[top - 1][c + dx] = band if dx else jewel
    return ["".join(r) for r in out]


def boss_sprites(chapter, name, kind, swaps, crown):
    _key, _name, _speed, _delay, _health, style, keys, upper = KINDS[kind]
    upper = crowned(enemies.recolour(list(upper), swaps), crown)
    keys = "".join(swaps.get(k, k) for k in keys)
    w = len(upper[0])
    stand = body_frame(upper, style, keys, 0)
    idle = [stand, body_frame(upper, style, keys, 0, bob=1)]
    walk = [body_frame(upper, style, keys, 1), body_frame(upper, style, keys, 0, bob=1),
            body_frame(upper, style, keys, 2), body_frame(upper, style, keys, 0, bob=1)]
    hurt = [flash(stand), hurt_tint(stand)]
    death = death_frames(stand, style, keys, upper)
    pivot = "0.5 %.4g" % (0.5 * 16 / w)  # the feet where an enemy's are
    out = ["# %s, the boss of chapter %d: the %s at twice its size, facing left; written by "
           "tools/make_boss_assets.py." % (name, chapter, kind), "ppu %d" % BOSS_PPU]
    out += ["color %s %s" % kv for kv in LOCAL_COLOURS.items()]
    out.append("")
    for sprite, frames in (("idle", idle), ("walk", walk), ("hurt", hurt), ("death", death)):
        out += ["sprite " + sprite, "pivot " + pivot]
        for f in frames:
            out.append(frame(mirrored(f)))
    write("sprites/enemies/bosses/boss_%d.sprite" % chapter, "\n".join(out))
    return w


def boss_controller(chapter, speed):
    s = "enemies/bosses/boss_%d" % chapter
    walk_fps = round(4 + 2 * speed)
    gun = {"property": "drawn", "target": "Gun/GunImage", "keys": [[0, True]]}
    write_json("anims/boss_%d.json" % chapter, {
        "parameters": {"move": {"type": "float", "default": 0}, "hurt": {"type": "float", "default": 0},
                       "die": {"type": "float", "default": 0}},
        "default_state": "idle",
        "states": {
            "idle": {"loop": True, "tracks": [frames_track(s + "/idle", 2, 2), WHITE, gun]},
            "walk": {"loop": True, "tracks": [frames_track(s + "/walk", 4, walk_fps), WHITE]},
            "hurt": {"duration": 0.2, "tracks": [frames_track(s + "/hurt", 2, 10), WHITE],
                     "events": [clear("hurt")] + white_flash(0.1)},
            "death": {"duration": 0.8, "tracks": [
                {"property": "sprite", "keys": [[0, s + "/death:0"], [0.12, s + "/death:1"], [0.24, s + "/death:2"],
                                                 [0.4, s + "/death:3"], [0.6, s + "/death:4"]]}, WHITE,
                {"property": "drawn", "target": "Gun/GunImage", "keys": [[0, True], [0.24, False]]}],
                      "events": white_flash(0.1)},
        },
        "transitions": [
            {"from": "*", "to": "death", "when": [{"param": "die", "op": ">", "value": 0.5}]},
            {"from": "death", "to": "idle", "when": [{"param": "die", "op": "<", "value": 0.5}]},
            {"from": "idle", "to": "hurt", "when": [{"param": "hurt", "op": ">", "value": 0.5}]},
            {"from": "walk", "to": "hurt", "when": [{"param": "hurt", "op": ">", "value": 0.5}]},
            {"from": "hurt", "to": "walk", "exit_time": 1},
            {"from": "idle", "to": "walk", "when": [{"param": "move", "op": ">", "value": 0.01}]},
            {"from": "walk", "to": "idle", "when": [{"param": "move", "op": "<", "value": 0.01}]},
        ]})


# ---- the tower and its particle ---------------------------------------------------------------

TOWER_COLOURS = {"1": "#1f3a2a", "2": "#2f6b45", "3": "#4fae6a", "4": "#8ff0a0", "5": "#e8ffe0"}

# A stone pillar, 12 x 24, with a crystal socket (rows 1..8) whose charge fills from the
# bottom; the socket is drawn with "c" and the rest stays as it is.
TOWER_ROWS = [
    "....kkkk....",
    "...kcccck...",
    "..kcccccck..",
    "..kcccccck..",
    "..kcccccck..",
    "..kcccccck..",
    "...kcccck...",
    "....kcck....",
    "..kkkkkkkk..",
    ".kSSllllSSk.",
    ".kSsSSSSsSk.",
    "..kSSSSSSk..",
    "..kSsSSsSk..",
    "..kSSSSSSk..",
    "..kSSsSSSk..",
    "..kSSSSsSk..",
    "..kSsSSSSk..",
    "..kSSSSSSk..",
    "..kSSSsSSk..",
    ".kSSSSSSSSk.",
    ".klllllllSk.",
    "kSSSSSSSSSSk",
    "kssssssssssk",
    ".kkkkkkkkkk.",
]


def tower_frame(stage):
    """Stage 0 a dark crystal; each stage fills it a row more from the bottom and brightens it;
    the last stages light a halo of sparks around it."""
    socket = [i for i, r in enumerate(TOWER_ROWS) if "c" in r]
    lit = round(len(socket) * (stage + 1) / TOWER_STAGES)
    filled = set(socket[len(socket) - lit:])
    bright = "3" if stage < 4 else ("4" if stage < 8 else "5")
    rows = []
    for i, r in enumerate(TOWER_ROWS):
        ch = (bright if i == min(filled) and stage >= 6 else "3" if stage >= 4 else "2") if i in filled else "1"
        rows.append(r.replace("c", ch))
    rows = [list(r) for r in rows]
    if stage >= 7:
        sparks = [(0, 2), (11, 4), (1, 6), (10, 1)][: stage - 5]
        for x, y in sparks:
            rows[y][x] = "4" if stage < 9 else "5"
    return ["".join(r) for r in rows]


def tower_sprites():
    out = ["# The boss room's healing tower: ten charge stages, a crystal filling from the bottom;",
           "# and the healing it releases. Written by tools/make_boss_assets.py.", "ppu 16"]
    out += ["color %s %s" % kv for kv in TOWER_COLOURS.items()]
    out += ["", "sprite tower", "pivot 0.5 0.08"]
    for s in range(TOWER_STAGES):
        out.append(frame(tower_frame(s)))
    out += ["sprite heal", frame([".44.", "4554", "4554", ".44."])]
    write("sprites/enemies/bosses/tower.sprite", "\n".join(out))


def tower_template():
    bar = healthbar_child()
    bar["position"] = [0, 1.75, 0]
    write_json("templates/enemies/bosses/tower.json", {"object": {
        "name": "Tower",
        "children": [{
            "name": "Body", "id": "body", "tag": "enemy", "layer": "Enemy",
            "components": [
                {"type": "BoxCollider", "size": [0.7, 1.3], "offset": [0, 0.55]},
                sr("enemies/bosses/tower:0", "Characters", ENEMY_BODY_ORDER),
                {"type": "tower", "healthParticle": "enemies/bosses/heal_particle", "spawnPoint": "release",
                 "towerSprites": ["enemies/bosses/tower:%d" % s for s in range(TOWER_STAGES)]},
                {"type": "EnemyHealth", "health": TOWER_HEALTH, "Bar": "bar", "OrangeBar": "orange_bar",
                 "HealthBar": "healthbar", "FloatingText": "enemies/damage_number",
                 "DieAnim": "enemies/die_anim", "DieParticles": "enemies/die_particles",
                 "DmgParticles": "enemies/dmg_particles"},
            ],
            "children": [bar, {"name": "Release", "id": "release", "position": [0, 1.2, 0]},
                         {"name": "Glow", "position": [0, 1.1, 0], "scale": [1.6, 1.6, 1],
                          "components": [sr("weapons/glow", "Effects", 1, color="#8ff0a040")]}],
        }]}})
    write_json("templates/enemies/bosses/heal_particle.json", {"object": {
        "name": "HealParticle", "layer": "Item",
        "components": [
            sr("enemies/bosses/tower/heal", "Effects", 3),
            {"type": "CircleCollider", "radius": 0.2, "is_trigger": True},
            {"type": "towerParticle"},
        ],
        "children": [
            {"name": "Glow", "components": [sr("weapons/glow", "Effects", 2, color="#8ff0a070")]},
            {"name": "Trail", "components": [emitter(
                start_color="#8ff0a0c0", end_color="#2f6b4500", start_size=0.12, end_size=0.03,
                lifetime=[0.2, 0.35], speed=[0, 0.2], spread=360, burst=0, rate=40, looping=True, duration=1,
                play_on_start=True, max_particles=40, sorting_order=1)]},
        ]}})


# ---- the chapters' fights ----------------------------------------------------------------

def boss_gun(gun, delay):
    g = enemies.gun_child()
    g["tag"] = "BossGun"
    g["position"] = [0.1, -0.25, 0]
    face = g["components"][0]
    face.update({"enabled": False, "boss": True, "shootPlayer": True, "enemyGun": GUN_INDEX[gun],
                 "startTimeBtwShots": delay})
    g["children"][0]["components"][0]["sprite"] = "enemies/guns/" + gun
    return g


def fight_template(chapter, name, kind, w, health, gun, delay, speed, loop, towers):
    bar = healthbar_child()
    bar["position"] = [0, 0.5 + w / BOSS_PPU - 0.35, 0]
    bar["scale"] = [1.5, 1.5, 1]
    points = ["wp%d" % i for i in range(len(loop))]
    body = {
        "name": "Body", "id": "body", "tag": "Boss", "layer": "Boss", "position": STAND_AT + [0],
        "components": [
            {"type": "Rigidbody", "body_type": "dynamic", "gravity_scale": 0, "fixed_rotation": True, "mass": 200},
            {"type": "CircleCollider", "radius": 0.45 * w / 16, "offset": [0, 0.1]},
            sr("enemies/bosses/boss_%d/idle" % chapter, "Characters", ENEMY_BODY_ORDER),
            {"type": "Animator", "controller": "boss_%d" % chapter},
            {"type": "BossMovement", "enabled": False, "movePoints": points, "speed": speed},
            {"type": "EnemyHealth", "enabled": False, "health": health, "Bar": "bar", "OrangeBar": "orange_bar",
             "HealthBar": "healthbar", "FloatingText": "enemies/damage_number", "DieAnim": "enemies/die_anim",
             "DieParticles": "enemies/die_particles", "DmgParticles": "enemies/dmg_particles",
             # The chapter's disc: the boss carries it and drops it where it falls.
             "drop": "items/world/disc_%d" % chapter},
        ],
        "children": [bar, boss_gun(gun, delay)],
    }
    write_json("templates/enemies/bosses/boss_%d.json" % chapter, {"object": {
        "name": "BossFight",
        "children": [
            {"name": "Boss", "children": [
                body,
                {"name": "Waypoints", "children": [{"name": "Waypoint%d" % i, "id": points[i],
                                                    "position": [p[0], p[1], 0]} for i, p in enumerate(loop)]},
            ]},
            {"name": "Towers", "children": [{"template": "enemies/bosses/tower", "name": "Tower%d" % i,
                                             "position": [p[0], p[1], 0]} for i, p in enumerate(towers)]},
        ]}})


def fight_templates():
    """The templates of the chapters' fights, chapter 0 (the tutorial) with none."""
    return [None] + ["enemies/bosses/boss_%d" % b[0] for b in BOSSES]


def main():
    tower_sprites()
    tower_template()
    for chapter, name, kind, swaps, crown, health, gun, delay, speed, loop, towers in BOSSES:
        w = boss_sprites(chapter, name, kind, swaps, crown)
        boss_controller(chapter, speed)
        fight_template(chapter, name, kind, w, health, gun, delay, speed, loop, towers)


if __name__ == "__main__":
    main()
