#!/usr/bin/env python3
"""Writes data/TONMELD.ICN, the program's icon library, from the artwork below.

Artwork is drawn as text: one character per pixel, a hexadecimal digit for an EGA colour
(0 black, 1 blue, 2 green, 4 red, 7 grey, 8 dark grey, A light green, C light red,
E yellow, F white ...) and '.' for the background the icon is drawn on.

Usage: scripts/make-icons.py [OUTPUT]   (default: data/TONMELD.ICN beside this script)
"""
import os
import struct
import sys

FACE, LIGHT, SHADOW, INK = 7, 15, 8, 0


def blank(width, height, colour):
    return [[colour] * width for _ in range(height)]


def bevel(pixels, x1, y1, x2, y2, face=FACE, light=LIGHT, dark=SHADOW):
    """A raised panel: light top and left edges, dark bottom and right."""
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            pixels[y][x] = face
    for x in range(x1, x2 + 1):
        pixels[y1][x] = light
        pixels[y2][x] = dark
    for y in range(y1, y2 + 1):
        pixels[y][x1] = light
        pixels[y][x2] = dark


def stamp(pixels, mask, left, top):
    for dy, line in enumerate(mask):
        for dx, ch in enumerate(line):
            if ch != '.':
                pixels[top + dy][left + dx] = int(ch, 16)


def meter(pixels, left, top, bars, bar_width, height, lit):
    """A level meter: `bars` columns that grow from green through yellow to red; the
    first `lit` of them shine, the rest stay dark."""
    for i in range(bars):
        x = left + i * (bar_width + 1)
        bar_height = max(2, (i + 1) * height // bars)
        if i < bars * 3 // 5:
            on, off = 0xA, 2
        elif i < bars * 4 // 5:
            on, off = 0xE, 6
        else:
            on, off = 0xC, 4
        for y in range(top + height - bar_height, top + height):
            for dx in range(bar_width):
                pixels[y][x + dx] = on if i < lit else off


# A loudspeaker and a microphone, 12 x 16, for the large meters.
SPEAKER = [
    "......00....",
    ".....070....",
    "....0770....",
    "...07770..F.",
    "00007770.F..",
    "0FF07770..F.",
    "0FF07770...F",
    "0FF07770...F",
    "0FF07770...F",
    "0FF07770...F",
    "0FF07770..F.",
    "00007770.F..",
    "...07770..F.",
    "....0770....",
    ".....070....",
    "......00....",
]
MICROPHONE = [
    "....0000....",
    "...08F780...",
    "...0F7780...",
    "...08F780...",
    "...0F7780...",
    "...08F780...",
    "...0F7780...",
    "...0F7780...",
    ".0..0880..0.",
    ".0..0000..0.",
    "..0......0..",
    "...000000...",
    ".....00.....",
    ".....00.....",
    "...000000...",
    "............",
]
# The same at 8 x 10 for the slim meters.
SMALL_SPEAKER = [
    "...0....",
    "..00..F.",
    "0000...F",
    "0F70.F.F",
    "0F70.F.F",
    "0F70.F.F",
    "0000...F",
    "..00..F.",
    "...0....",
    "........",
]
SMALL_MICROPHONE = [
    "..000...",
    ".0F780..",
    ".0F780..",
    ".0F780..",
    ".00800..",
    "0.....0.",
    ".00000..",
    "...0....",
    "...0....",
    ".00000..",
]


def large_meter(glyph, lit):
    pixels = blank(48, 32, FACE)
    bevel(pixels, 0, 0, 47, 31)
    stamp(pixels, glyph, 2, 8)
    # The meter's dark window.
    for y in range(3, 29):
        for x in range(15, 46):
            pixels[y][x] = INK
    meter(pixels, 17, 5, 10, 2, 22, lit)
    return pixels


def slim_meter(glyph, lit):
    pixels = blank(48, 14, FACE)
    bevel(pixels, 0, 0, 47, 13)
    stamp(pixels, glyph, 2, 2)
    for y in range(2, 12):
        for x in range(11, 46):
            pixels[y][x] = INK
    for i in range(11):
        x = 12 + i * 3
        on, off = (0xA, 2) if i < 7 else (0xE, 6) if i < 9 else (0xC, 4)
        for y in range(4, 10):
            for dx in range(2):
                pixels[y][x + dx] = on if i < lit else off
    return pixels


# CD transport symbols, drawn on a raised 16 x 14 key.
PLAY = [
    "....0.......",
    "....00......",
    "....000.....",
    "....0000....",
    "....00000...",
    "....0000....",
    "....000.....",
    "....00......",
    "....0.......",
]
PAUSE = [
    "...00..00...",
    "...00..00...",
    "...00..00...",
    "...00..00...",
    "...00..00...",
    "...00..00...",
    "...00..00...",
    "...00..00...",
    "...00..00...",
]
STOP = [
    "............",
    "...0000000..",
    "...0000000..",
    "...0000000..",
    "...0000000..",
    "...0000000..",
    "...0000000..",
    "...0000000..",
    "............",
]
EJECT = [
    "......0.....",
    ".....000....",
    "....00000...",
    "...0000000..",
    "..000000000.",
    "............",
    "..000000000.",
    "..000000000.",
    "............",
]
REWIND = [
    "............",
    ".....0....0.",
    "....00...00.",
    "...000..000.",
    "..0000.0000.",
    "...000..000.",
    "....00...00.",
    ".....0....0.",
    "............",
]
FORWARD = [
    "............",
    ".0....0.....",
    ".00...00....",
    ".000..000...",
    ".0000.0000..",
    ".000..000...",
    ".00...00....",
    ".0....0.....",
    "............",
]
RECORD = [
    "............",
    ".....444....",
    "....4CCC4...",
    "...4CCFCC4..",
    "...4CCCCC4..",
    "...4CCCCC4..",
    "....4CCC4...",
    ".....444....",
    "............",
]
NEXT_TRACK = [
    "............",
    ".0...0...0..",
    ".00..00..0..",
    ".000.000.0..",
    ".000000000..",
    ".000.000.0..",
    ".00..00..0..",
    ".0...0...0..",
    "............",
]
PREVIOUS_TRACK = [line[::-1] for line in NEXT_TRACK]


def key(symbol):
    pixels = blank(16, 14, FACE)
    bevel(pixels, 0, 0, 15, 13)
    stamp(pixels, symbol, 2, 2)
    return pixels


def wave_tile():
    """A title-screen tile: a blue band with a sine wave whose ends meet the next tile's."""
    import math
    pixels = blank(16, 14, 1)
    for x in range(16):
        pixels[0][x] = 9
        pixels[13][x] = 9
        y = round(6.5 - 4.5 * math.sin(2 * math.pi * x / 16))
        pixels[y][x] = 0xE
        pixels[min(12, y + 1)][x] = 6
    return pixels


def equaliser_tile():
    """A tile of small level bars, for rows of panels."""
    pixels = blank(16, 14, INK)
    heights = [5, 9, 11, 7]
    for i, h in enumerate(heights):
        x = 1 + i * 4
        for y in range(12 - h, 12):
            colour = 0xC if y < 4 else 0xE if y < 7 else 0xA
            pixels[y][x] = colour
            pixels[y][x + 1] = colour
            pixels[y][x + 2] = 2
    for x in range(16):
        pixels[13][x] = 8
    return pixels


ICONS = [
    ("glmout", large_meter(SPEAKER, 7)),
    ("glm in", large_meter(MICROPHONE, 5)),
    ("glm 3out", slim_meter(SMALL_SPEAKER, 8)),
    ("glm 3in", slim_meter(SMALL_MICROPHONE, 6)),
    # The CD panel shows 6, 7, 10, 8, 9, 13 and 14 on its play, pause, stop, back,
    # forward, previous-track and next-track buttons.
    ("cdin", key(EJECT)),
    ("cdin", key(PLAY)),
    ("cdin", key(PAUSE)),
    ("cdin", key(REWIND)),
    ("cdin", key(FORWARD)),
    ("cdin", key(STOP)),
    ("cdin", key(RECORD)),
    ("Untitled", wave_tile()),
    ("cdnxt", key(PREVIOUS_TRACK)),
    ("cdnxt", key(NEXT_TRACK)),
    ("Untitled", equaliser_tile()),
]


def planes(pixels):
    """Row by row, bit planes 0 to 3, leftmost pixel in the high bit."""
    out = bytearray()
    for row in pixels:
        for plane in range(4):
            for start in range(0, len(row), 8):
                byte = 0
                for bit, colour in enumerate(row[start:start + 8]):
                    if colour >> plane & 1:
                        byte |= 0x80 >> bit
                out.append(byte)
    return bytes(out)


def library():
    first = ICONS[0][1]
    first_size = 40 + len(first[0]) * len(first) * 4 // 8
    out = bytearray(b"IL" + struct.pack("<HHHH", 0, len(ICONS), first_size, 0))
    for number, (name, pixels) in enumerate(ICONS, 1):
        height, width = len(pixels), len(pixels[0])
        assert all(len(row) == width for row in pixels), name
        padding = b"\xff" * 12 if number == len(ICONS) else b"\x00" * 12
        header = (name.ljust(16).encode("ascii") +
                  struct.pack("<HHBBHHH", width, height, 4, 1, 640, 350, 40) + padding)
        assert len(header) == 40
        out += header + planes(pixels)
    return bytes(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "TONMELD.ICN")
    with open(target, "wb") as f:
        f.write(library())


if __name__ == "__main__":
    main()
