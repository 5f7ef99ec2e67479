#!/usr/bin/env python3
"""Writes a skin file from its text description: make_skin.py SOURCE OUTPUT.

The file is an archive: "WQSKIN", a 16-bit version (2) and a 16-bit count
of entries, then each entry as an 8-bit name length, the name, the 32-bit
size of its bytes, the 32-bit size of its zlib stream and the stream, all
little-endian. The first entry, "skin.txt", is the description; the others
are the pictures it names.

A picture is made here from a line of the source that the program reads as
a comment, `#! NAME = #TOP #BOTTOM`: a vertical gradient between the two
colours, a 24-bit bitmap that the program stretches over its part. The
program checks every line when it reads the file; here the encoding is
checked and that every picture named has a recipe, so that a broken source
fails the build early.
"""
import re
import struct
import sys
import zlib

VERSION = 2
DESCRIPTION = b'skin.txt'
RECIPE = re.compile(r'#!\s*([A-Za-z0-9._-]+)\s*=\s*#([0-9A-Fa-f]{6})\s+#([0-9A-Fa-f]{6})\s*$')
NAMED = re.compile(r'[a-z_]+_picture\s*=\s*(\S+)\s*$')
# Wide enough to stretch smoothly, tall enough for the smoothest steps.
WIDTH, HEIGHT = 4, 64


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def gradient_bmp(top, bottom):
    """A bottom-up 24-bit bitmap, rows blended from `top` to `bottom`."""
    stride = (WIDTH * 3 + 3) // 4 * 4
    rows = []
    for y in range(HEIGHT - 1, -1, -1):  # the last row of the file is the top
        t = y / (HEIGHT - 1)
        r, g, b = (round(a + (z - a) * t) for a, z in zip(top, bottom))
        row = bytes((b, g, r)) * WIDTH
        rows.append(row + b'\0' * (stride - len(row)))
    pixels = b''.join(rows)
    header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def entry(name, data):
    packed = zlib.compress(data, 9)
    return struct.pack('<B', len(name)) + name + struct.pack('<II', len(data), len(packed)) + packed


def main(source, output):
    with open(source, 'rb') as f:
        description = f.read()
    lines = description.decode('utf-8').splitlines()
    pictures = {}
    for line in lines:
        recipe = RECIPE.match(line.strip())
        if recipe:
            pictures[recipe.group(1)] = gradient_bmp(rgb(recipe.group(2)), rgb(recipe.group(3)))
    for line in lines:
        named = NAMED.match(line.strip())
        if named and named.group(1) not in pictures:
            sys.exit(f'{source}: no recipe for the picture {named.group(1)}')
    entries = [entry(DESCRIPTION, description)]
    entries += [entry(name.encode('ascii'), data) for name, data in sorted(pictures.items())]
    with open(output, 'wb') as f:
        f.write(b'WQSKIN' + struct.pack('<HH', VERSION, len(entries)) + b''.join(entries))


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit('usage: make_skin.py SOURCE OUTPUT')
    main(sys.argv[1], sys.argv[2])
