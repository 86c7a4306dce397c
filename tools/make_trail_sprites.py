#!/usr/bin/env python3
"""Writes the ground trails' textures, assets/sprites/fx/trails.sprite: the footprint and the
eight-frame dirt puff (sprites "fx/trails/footprint" and "fx/trails/dirt").

The footprint quad is always drawn turned by 45 degrees over 8 x 8 screen pixels. Rather than
drawing a leaning footprint by hand, the prints are shapes in screen space (toes up), and each
texel takes what lies at its own centre once the quad is turned, so the prints stand upright
on screen. The texture is four times finer than the screen, so the nearest texel to a pixel's
centre is close to what the shape holds there, whatever the sub-pixel position. The dirt puff is drawn 1:1 (40 x 40 pixels, the quad's 2.5 units)
from a fixed set of clods thrown out from the middle, so the frames play as one motion.

Run from the repository root: python3 tools/make_trail_sprites.py [--preview]
(--preview prints the footprint as it lands on screen.)
"""
import math
import random
import sys

OUT = "assets/sprites/fx/trails.sprite"
FOOT = 32         # footprint texels a side, four to a screen pixel each way
FOOT_PIXELS = 8   # the quad's 0.5 units on screen
FOOT_TURN = 45.0  # degrees the handler turns every footprint
DIRT = 40         # dirt frame pixels a side
DIRT_FRAMES = 8


def inside_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


# Two boot prints side by side, the right one a step ahead: a sole and a heel each, in screen
# pixels from the quad's middle (y grows downward, as on screen). Footprints land anywhere
# between pixels, so the shapes are round and at least two pixels across to survive that.
def print_at(x, y):
    for side, ahead in ((-1.5, 0.6), (1.5, -0.6)):
        sole = inside_ellipse(x, y, side, ahead - 0.8, 1.25, 1.6)
        heel = inside_ellipse(x, y, side, ahead + 1.9, 1.05, 0.85)
        if sole:
            return "1"
        if heel:
            return "2"
    return "."


def footprint():
    a = math.radians(FOOT_TURN)
    rows = []
    for ty in range(FOOT):
        row = ""
        for tx in range(FOOT):
            # The texel's centre in the quad (y up), turned as the batch turns it, to screen.
            k = FOOT_PIXELS / FOOT
            lx, ly = (tx + 0.5 - FOOT / 2) * k, (FOOT / 2 - (ty + 0.5)) * k
            wx, wy = lx * math.cos(a) - ly * math.sin(a), lx * math.sin(a) + ly * math.cos(a)
            row += print_at(wx, -wy)
        rows.append(row)
    return rows


def preview(rows, phase=(0.0, 0.0)):
    """The footprint as the rasteriser samples it at a sub-pixel offset of the quad."""
    a = math.radians(FOOT_TURN)
    out = []
    for sy in range(-6, 7):
        line = ""
        for sx in range(-6, 7):
            px, py = sx + 0.5 - phase[0], sy + 0.5 - phase[1]
            wx, wy = px, -py
            lx, ly = wx * math.cos(a) + wy * math.sin(a), -wx * math.sin(a) + wy * math.cos(a)
            k = FOOT / FOOT_PIXELS
            tx, ty = int(math.floor(lx * k + FOOT / 2)), int(math.floor(FOOT / 2 - ly * k))
            line += rows[ty][tx] if 0 <= tx < FOOT and 0 <= ty < FOOT else " "
        out.append(line)
    return out


# Dust keys by frame, see-through more and more as the puff thins out: (inside, rim).
DUST = [("3", "4"), ("5", "6"), ("7", "8"), ("9", "0"), ("a", "c"), ("i", "j"), ("m", "n"), ("t", "u")]
DUST_ALPHA = [(0x88, 0xb0), (0x78, 0xa0), (0x66, 0x8c), (0x54, 0x76), (0x42, 0x60), (0x32, 0x4a), (0x22, 0x36),
              (0x14, 0x24)]


def dirt():
    rng = random.Random(7)
    # The cloud's edge is lumpy, the same lumps in every frame so that it grows rather than boils.
    lumps = [rng.uniform(-0.18, 0.18) for _ in range(16)]

    def lump(angle):
        t = (angle / (2 * math.pi)) % 1.0 * 16
        i = int(t)
        return lumps[i] + (lumps[(i + 1) % 16] - lumps[i]) * (t - i)

    # Clods: a direction, how far it flies (pixels), its size and whether it is a dark or a
    # light one.
    clods = []
    for i in range(12):
        ang = (i / 12.0) * 2 * math.pi + rng.uniform(-0.25, 0.25)
        clods.append((ang, rng.uniform(9, 17), rng.choice((1.5, 1.0, 1.0, 0.6)), "x" if i % 3 else "z"))
    frames = []
    c = (DIRT - 1) / 2.0
    for f in range(DIRT_FRAMES):
        t = (f + 1) / DIRT_FRAMES          # 1/8 .. 1
        reach = 1 - (1 - t) ** 2.2         # fast out, slowing like the puff itself
        grid = [["."] * DIRT for _ in range(DIRT)]
        inside, rim = DUST[f]
        radius = 4.5 + 10.5 * reach
        for y in range(DIRT):
            for x in range(DIRT):
                dx, dy = x - c, (y - c) * 1.35  # flattened: it lies on the floor
                d = math.hypot(dx, dy)
                edge = radius * (1 + lump(math.atan2(dy, dx)))
                if d <= edge:
                    grid[y][x] = rim if d > edge - 1.6 else inside
        # The clods fly out past the cloud and shrink; the last frames keep only a few grains.
        for i, (ang, far, size, key) in enumerate(clods):
            if f >= 5 and i % 2:
                continue
            dist = far * reach
            cx, cy = c + math.cos(ang) * dist, c + math.sin(ang) * dist * 0.75
            s = size * (1.1 - 0.55 * t)
            for y in range(int(cy - s - 1), int(cy + s + 2)):
                for x in range(int(cx - s - 1), int(cx + s + 2)):
                    if 0 <= x < DIRT and 0 <= y < DIRT and math.hypot(x - cx, y - cy) <= max(0.5, s):
                        grid[y][x] = key
        frames.append(["".join(r) for r in grid])
    return frames


def main():
    foot = footprint()
    if "--preview" in sys.argv:
        for phase in ((0, 0), (0.5, 0), (0.3, 0.7)):
            print("phase", phase)
            print("\n".join(preview(foot, phase)))
        return
    with open(OUT, "w") as f:
        f.write("# The ground trails' textures: footprints stamped under the walking avatar and the\n"
                "# eight frames of a dirt puff. Generated by tools/make_trail_sprites.py; edit that.\n"
                "ppu 16\n"
                "color 1 #2a1f1a9c\n"   # sole: dark, half see-through, shows on any floor
                "color 2 #2a1f1a70\n"   # heel: lighter pressed
                "color x #2e2218\n"     # a dark clod
                "color z #9c8062\n")    # a light clod
        for (inside, rim), (a_in, a_rim) in zip(DUST, DUST_ALPHA):
            f.write("color %s #b49c7e%02x\ncolor %s #c8b496%02x\n" % (inside, a_in, rim, a_rim))
        f.write("\nsprite footprint\nframe\n" + "\n".join(foot) + "\n")
        f.write("\nsprite dirt\n")
        for rows in dirt():
            f.write("frame\n" + "\n".join(rows) + "\n\n")


if __name__ == "__main__":
    main()
