#!/usr/bin/env python3
"""Draws Tovelin's window icon, a red winning stamp with a white 当, as 16 x 16
and 32 x 32 PNG images of 16 colours into a folder (default: ui/icons/)."""

import struct
import sys
import zlib
from pathlib import Path

# Index 0 is transparent; the others are the classic 16-colour system colours
# (fuchsia left out to make room for transparency).
PALETTE = [
    (0, 0, 0), (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (0, 255, 255), (255, 255, 255),
]
TRANSPARENT, MAROON, RED, WHITE = 0, 2, 10, 15

# The kanji 当 on a 12 x 12 grid: the three strokes on top, then the three
# bars closed on the right.
KANJI = [
    "......X.....",
    "..X...X...X.",
    "...X..X..X..",
    "....X.X.X...",
    "............",
    ".XXXXXXXXXX.",
    "..........X.",
    "..........X.",
    ".XXXXXXXXXX.",
    "..........X.",
    "..........X.",
    ".XXXXXXXXXX.",
]


def draw(size):
    """The icon at `size` pixels: a red disc with a maroon rim and the kanji
    in white, scaled by whole pixels."""
    scale = size // 16
    centre = (size - 1) / 2
    radius = size / 2
    pixels = [[TRANSPARENT] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            distance = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
            if distance <= radius - scale:
                pixels[y][x] = RED
            elif distance <= radius:
                pixels[y][x] = MAROON
    offset = 2 * scale
    for row, line in enumerate(KANJI):
        for column, mark in enumerate(line):
            if mark == "X":
                for dy in range(scale):
                    for dx in range(scale):
                        pixels[offset + row * scale + dy][offset + column * scale + dx] = WHITE
    return pixels


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(pixels):
    """An indexed PNG of 4 bits a pixel."""
    size = len(pixels)
    rows = b""
    for line in pixels:
        packed = bytes((line[i] << 4) | line[i + 1] for i in range(0, size, 2))
        rows += b"\x00" + packed
    header = struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0)
    palette = b"".join(bytes(colour) for colour in PALETTE)
    transparency = bytes([0])
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette)
            + chunk(b"tRNS", transparency) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "ui" / "icons")
    folder.mkdir(parents=True, exist_ok=True)
    for size in (16, 32):
        path = folder / f"tovelin-{size}.png"
        path.write_bytes(png(draw(size)))
        print(f"make_icon: wrote {path}", file=sys.stderr)


if __name__ == "__main__":
    main()
