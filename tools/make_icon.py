#!/usr/bin/env python3
"""Writes dist/gatecrawl.png, the desktop icon: the delver's first idle frame at 4x on a
rounded stone tile, 64 x 64, drawn from the game's own sprite and palette files."""
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCALE = 4


def palette():
    colours = {}
    for line in (ROOT / "assets/sprites/dungeon.palette").read_text().splitlines():
        parts = line.split()
        if len(parts) == 2 and len(parts[0]) == 1 and parts[1].startswith("#"):
            value = int(parts[1][1:], 16)
            colours[parts[0]] = (value >> 16 & 255, value >> 8 & 255, value & 255)
    return colours


def first_idle_frame():
    rows, inside = [], False
    for line in (ROOT / "assets/sprites/player.sprite").read_text().splitlines():
        if line.strip() == "sprite idle":
            inside = True
        elif inside and line.strip() == "frame":
            rows = []
        elif inside and line and not line.startswith("#") and set(line) - set(" "):
            if line.startswith("sprite") or (rows and line.strip() == "frame"):
                break
            rows.append(line)
            if len(rows) == 16:
                break
    return rows


def png(width, height, pixels):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    colours, frame = palette(), first_idle_frame()
    size = 16 * SCALE
    tile, edge = colours["s"] + (255,), colours["k"] + (255,)
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            corner = min(x, size - 1 - x) + min(y, size - 1 - y) < 6
            border = x < 2 or y < 2 or x >= size - 2 or y >= size - 2
            px = (0, 0, 0, 0) if corner else (edge if border else tile)
            key = frame[y // SCALE][x // SCALE]
            if key != "." and not corner:
                px = colours[key] + (255,)
            row.append(px)
        pixels.append(row)
    out = ROOT / "dist/gatecrawl.png"
    out.write_bytes(png(size, size, pixels))
    print(out)


if __name__ == "__main__":
    main()
