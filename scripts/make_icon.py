#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws Tovelin's icon, a red winning stamp with a white 当, into a folder
(default: ui/icons/): the window icon as 16 x 16 and 32 x 32 PNG images of 16
colours, the same drawing smoothed at 48, 64, 128 and 256 pixels for the
desktop, and as SVG."""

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

# The drawing, in units of the 16 x 16 icon: a disc of radius 8 with a maroon
# rim one unit wide, and the kanji's grid set 2 units in from the top left.
UNITS = 16
RADIUS = 8
RIM = 1
KANJI_OFFSET = 2

PALETTE_SIZES = (16, 32)
SMOOTH_SIZES = (48, 64, 128, 256)
# Samples a pixel is split into along each axis when smoothing.
SUBSAMPLES = 4


def colour_at(x, y):
    """The palette index at the point (x, y), in units."""
    column, row = int(x) - KANJI_OFFSET, int(y) - KANJI_OFFSET
    if 0 <= row < len(KANJI) and 0 <= column < len(KANJI[row]) and KANJI[row][column] == "X":
        return WHITE
    distance = ((x - RADIUS) ** 2 + (y - RADIUS) ** 2) ** 0.5
    if distance <= RADIUS - RIM:
        return RED
    if distance <= RADIUS:
        return MAROON
    return TRANSPARENT


def draw(size):
    """The icon at `size` pixels in palette indices, each pixel the colour at
    its centre: crisp edges, as a 16-colour icon has."""
    scale = size / UNITS
    return [[colour_at((x + 0.5) / scale, (y + 0.5) / scale) for x in range(size)] for y in range(size)]


def smooth(size):
    """The icon at `size` pixels as RGBA, each pixel the average of its
    samples, so that the disc's edge is not stepped."""
    scale = size / UNITS
    step = 1 / (scale * SUBSAMPLES)
    samples = SUBSAMPLES * SUBSAMPLES
    pixels = []
    for y in range(size):
        line = []
        for x in range(size):
            totals = [0, 0, 0]
            opaque = 0
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    index = colour_at(x / scale + (sx + 0.5) * step, y / scale + (sy + 0.5) * step)
                    if index != TRANSPARENT:
                        opaque += 1
                        for channel in range(3):
                            totals[channel] += PALETTE[index][channel]
            colour = [round(total / opaque) for total in totals] if opaque else [0, 0, 0]
            line.append((*colour, round(255 * opaque / samples)))
        pixels.append(line)
    return pixels


def hex_colour(index):
    return "#%02x%02x%02x" % PALETTE[index]


def svg():
    """The drawing as SVG: one path for the kanji's bars, so that no seam
    shows where two bars meet."""
    bars = []
    for row, line in enumerate(KANJI):
        column = 0
        while column < len(line):
            if line[column] != "X":
                column += 1
                continue
            start = column
            while column < len(line) and line[column] == "X":
                column += 1
            bars.append(f"M{start + KANJI_OFFSET} {row + KANJI_OFFSET}h{column - start}v1h{start - column}z")
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 {UNITS} {UNITS}">\n'
            f'  <circle cx="{RADIUS}" cy="{RADIUS}" r="{RADIUS}" fill="{hex_colour(MAROON)}"/>\n'
            f'  <circle cx="{RADIUS}" cy="{RADIUS}" r="{RADIUS - RIM}" fill="{hex_colour(RED)}"/>\n'
            f'  <path fill="{hex_colour(WHITE)}" d="{"".join(bars)}"/>\n'
            '</svg>\n')


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(header, rows, *extra_chunks):
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + b"".join(extra_chunks)
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def indexed_png(pixels):
    """An indexed PNG of 4 bits a pixel."""
    size = len(pixels)
    rows = b""
    for line in pixels:
        packed = bytes((line[i] << 4) | line[i + 1] for i in range(0, size, 2))
        rows += b"\x00" + packed
    header = struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0)
    palette = b"".join(bytes(colour) for colour in PALETTE)
    transparency = bytes([0])
    return png(header, rows, chunk(b"PLTE", palette), chunk(b"tRNS", transparency))


def rgba_png(pixels):
    """A PNG of 8-bit RGBA."""
    size = len(pixels)
    rows = b"".join(b"\x00" + b"".join(bytes(pixel) for pixel in line) for line in pixels)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return png(header, rows)


def write(path, data):
    path.write_bytes(data)
    print(f"make_icon: wrote {path}", file=sys.stderr)


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "ui" / "icons")
    folder.mkdir(parents=True, exist_ok=True)
    for size in PALETTE_SIZES:
        write(folder / f"tovelin-{size}.png", indexed_png(draw(size)))
    for size in SMOOTH_SIZES:
        write(folder / f"tovelin-{size}.png", rgba_png(smooth(size)))
    write(folder / "tovelin.svg", svg().encode())


if __name__ == "__main__":
    main()
