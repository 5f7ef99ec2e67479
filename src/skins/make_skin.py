#!/usr/bin/env python3
"""Writes a skin file from its text description: make_skin.py SOURCE OUTPUT.

The file is "WQSKIN", a 16-bit version and the 32-bit length of the
description, little-endian, then the description compressed with zlib.
The program checks every line when it reads the file; here only the
encoding is checked, so that a broken source fails the build early.
"""
import struct
import sys
import zlib

VERSION = 1


def main(source, output):
    with open(source, 'rb') as f:
        description = f.read()
    description.decode('utf-8')
    packed = zlib.compress(description, 9)
    with open(output, 'wb') as f:
        f.write(b'WQSKIN' + struct.pack('<HI', VERSION, len(description)) + packed)


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit('usage: make_skin.py SOURCE OUTPUT')
    main(sys.argv[1], sys.argv[2])
