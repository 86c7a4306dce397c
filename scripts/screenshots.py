#!/usr/bin/env python3
"""Makes the README's pictures of the game from headless runs of fixed seeds and input.

Each picture is the screen after the last frame of one run: the hub after a first start
with the tutorial done, a fight in chapter 1 and the summary after a death there, both
played by the built-in player (--autoplay, which draws no random number, so the seed and
the frame count fix what is seen; the summary's frame is found from the built-in player's
log). The 384x216 screen is enlarged 3 times, pixel for pixel,
into docs/screenshots/.

To refresh them after the game has changed:

    cmake --build build -j4 --target gatecrawl
    python3 scripts/screenshots.py            # or: python3 scripts/screenshots.py path/to/gatecrawl

Each run also writes its state (--dump), and the script stops with a message when a picture
would not show what it says (no gates in the hub, no enemy in view, no open summary): a
change in the game can move a fight out of view or the death to another frame. Then change
the frame counts below until it passes, and look at each picture. Runs use a temporary data
folder, never the player's settings.
"""
import json
import os
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "docs", "screenshots")
SCALE = 3

def components(dump, kind):
    """(object, fields) of every active component of a type in a --dump."""
    for o in dump["objects"]:
        if o.get("active_in_hierarchy"):
            for c in o.get("components", []):
                if c["type"] == kind and c.get("enabled", True):
                    yield o, c.get("fields", {})


def shows_gates(dump):
    return sum(1 for _ in components(dump, "SceneChanger")) >= 2


def shows_enemies(dump):
    """An enemy inside the main camera's view (an orthographic camera over a 16:9 screen)."""
    for camera, fields in components(dump, "Camera"):
        if not fields.get("main"):
            continue
        cx, cy = camera["position"][0], camera["position"][1]
        half_h = fields["size"]
        half_w = half_h * 384 / 216
        for enemy, _ in components(dump, "EnemyHealth"):
            x, y = enemy["position"][0], enemy["position"][1]
            if abs(x - cx) < half_w - 0.5 and abs(y - cy) < half_h - 0.5:
                return True
    return False


def shows_summary(dump):
    return any(fields.get("isOpened") for _, fields in components(dump, "SummaryUI"))


# name, what it shows, the game's arguments (the last frame is the picture), the check
SHOTS = [
    ("hub", "the hub with its chapter gates",
     ["--seed", "7", "--frames", "420", "--input", os.path.join(OUT, "hub_walk.txt")], shows_gates),
    ("fight", "a fight in chapter 1's second room",
     ["--scene", "LevelStart", "--autoplay", "--seed", "7", "--frames", "1290"], shows_enemies),
    # The frame of the death is found from the built-in player's own log (see death_frame).
    ("summary", "the summary after a death in chapter 1",
     ["--scene", "LevelStart", "--autoplay", "--seed", "4", "--frames", "{death}"], shows_summary),
]
LONGEST_RUN = 10000  # frames a run may take to reach the death that the summary shows


def death_frame(game, env, data):
    """The frame at which the built-in player, on the summary shot's seed, turns to leaving the
    summary after its death ("autoplay: frame N: Fight -> LeaveSummary" with --verbose): the
    summary is open then. A change to how the level plays moves it, and the picture with it."""
    args = [a for a in SHOTS[-1][2] if a != "{death}"][:-1]
    command = [game, "--headless", "--data-dir", data, "--verbose"] + args + ["--frames", str(LONGEST_RUN)]
    run = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    for line in run.stderr.splitlines():
        words = line.split()
        if line.startswith("autoplay: frame ") and words[-1] == "LeaveSummary":
            return int(words[2].rstrip(":"))
    sys.exit("screenshots: the built-in player does not die within " + str(LONGEST_RUN) +
             " frames on the summary's seed; pick another seed in " + os.path.relpath(__file__, ROOT))


def tutorial_done(data_dir):
    """A settings store in which the tutorial's disc is handed in: the game opens in the hub."""
    db = sqlite3.connect(os.path.join(data_dir, "settings.db"))
    db.execute("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT")
    db.execute("INSERT OR REPLACE INTO settings VALUES('discNum0', 0)")
    db.commit()
    db.close()


def read_png(path):
    """Width, height, bytes per pixel and rows of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color not in (2, 6) or interlace:
        raise ValueError(path + ": only 8-bit RGB or RGBA without interlacing")
    bpp = 3 if color == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, color, rows


def write_png(path, width, height, color, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, color, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def enlarge(source, target, scale):
    """Nearest neighbour: every pixel becomes a scale x scale square, so the pixel art stays crisp."""
    width, height, bpp, color, rows = read_png(source)
    big = []
    for row in rows:
        line = b"".join(row[x * bpp:(x + 1) * bpp] * scale for x in range(width))
        big.extend([line] * scale)
    write_png(target, width * scale, height * scale, color, big)


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "gatecrawl")
    if not os.access(game, os.X_OK):
        sys.exit("screenshots: no game at " + game + " (build it first, or name it)")
    os.makedirs(OUT, exist_ok=True)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    work = tempfile.mkdtemp(prefix="gatecrawl_screenshots_")
    try:
        for name, what, args, shows in SHOTS:
            data = os.path.join(work, name)
            os.makedirs(data)
            tutorial_done(data)
            env["HOME"] = env["XDG_DATA_HOME"] = data
            if "{death}" in args:
                scout = os.path.join(work, name + "_scout")
                os.makedirs(scout)
                tutorial_done(scout)
                args = [str(death_frame(game, env, scout)) if a == "{death}" else a for a in args]
            shot = os.path.join(work, name + ".png")
            dump = os.path.join(work, name + ".json")
            command = [game, "--headless", "--data-dir", data, "--screenshot", shot, "--dump", dump] + args
            run = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if run.returncode != 0:
                sys.exit("screenshots: " + name + ": the game stopped with " + str(run.returncode) + ": " +
                         run.stderr.strip())
            with open(dump) as state:
                if not shows(json.load(state)):
                    sys.exit("screenshots: " + name + ": the last frame does not show " + what +
                             "; change its frame count in " + os.path.relpath(__file__, ROOT))
            target = os.path.join(OUT, name + ".png")
            enlarge(shot, target, SCALE)
            print(os.path.relpath(target, ROOT) + ": " + what)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
