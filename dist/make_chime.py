#!/usr/bin/env python3
"""Writes WAV\\notify.wav: a short, soft two-note chime (16-bit mono PCM).

usage: make_chime.py OUT.wav
"""
import math
import struct
import sys
import wave

RATE = 22050
LENGTH = 0.6  # seconds
# Each note: when it starts, its pitch and its loudness; a bell-like partial
# an octave and a fifth up gives it its colour.
NOTES = [(0.0, 880.0, 0.22), (0.12, 1318.5, 0.18)]
DECAY = 7.0  # per second


def sample(t):
    value = 0.0
    for start, pitch, loudness in NOTES:
        if t < start:
            continue
        age = t - start
        attack = min(1.0, age / 0.005)  # no click at the onset
        envelope = attack * math.exp(-DECAY * age)
        value += loudness * envelope * (
            math.sin(2 * math.pi * pitch * age) + 0.25 * math.sin(2 * math.pi * pitch * 3 * age))
    fade = min(1.0, (LENGTH - t) / 0.05)  # and none at the end
    return value * fade


def main():
    frames = bytearray()
    for i in range(int(RATE * LENGTH)):
        frames += struct.pack("<h", int(max(-1.0, min(1.0, sample(i / RATE))) * 32767))
    with wave.open(sys.argv[1], "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


if __name__ == "__main__":
    main()
