#!/usr/bin/env python3
"""Writes the C++ table of toneless Mandarin readings from Unihan_Readings.txt(.bz2).

Usage: make_pinyin_table.py UNIHAN_READINGS OUTPUT_CPP

A character's first reading is its kMandarin reading. kMandarin gives one
reading for nearly every character, so the common second readings (乐 yue,
长 chang, 行 hang) are taken from the two modern dictionary fields kTGHZ2013
and kXHC1983; they go to a small side table.

Layout of the first readings: the code points from the first character with a
reading on are cut into blocks of 2**BLOCK_SHIFT; equal blocks are stored once
and a block index names each block's copy. An entry is the syllable's number
plus one (0: no reading), 9 bits: the low 8 in one array, the ninth in a bit
array; one more bit array marks the characters that have further readings, so
that the side table is searched only for them.
"""
import bz2
import sys
import unicodedata

BLOCK_SHIFT = 6
MAX_READINGS = 4  # kMaxReadings in pinyin_table.h
SYLLABLE_BITS = 9
SECOND_READING_FIELDS = ("kTGHZ2013", "kXHC1983")


def toneless(reading):
    """'lǜ' -> 'lv', 'Zhōng' -> 'zhong': tone marks dropped, ü written v."""
    # ǜ is ü with a tone mark: decompose before writing u with diaeresis as v.
    decomposed = unicodedata.normalize("NFD", reading.lower()).replace("u\u0308", "v")
    plain = "".join(c for c in decomposed if not unicodedata.combining(c))
    if not plain.isascii() or not plain.isalpha():
        raise ValueError(f"unexpected reading {reading!r}")
    return plain


def values_of(field, value):
    if field == "kMandarin":
        return value.split()
    # "0683.040:lè 1430.060:yuè": dictionary position, colon, reading.
    return [entry.split(":", 1)[1] for entry in value.split()]


def read_readings(path):
    opener = bz2.open if path.endswith(".bz2") else open
    mandarin, second = {}, {}
    with opener(path, "rt", encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t")
            if field != "kMandarin" and field not in SECOND_READING_FIELDS:
                continue
            target = mandarin if field == "kMandarin" else second
            target.setdefault(int(code[2:], 16), []).extend(
                toneless(v) for v in values_of(field, value))
    readings = {}
    for code in mandarin:
        distinct = []
        for r in mandarin[code] + second.get(code, []):
            if r not in distinct:
                distinct.append(r)
        if len(distinct) > MAX_READINGS:
            raise ValueError(f"U+{code:04X} has more than {MAX_READINGS} readings")
        readings[code] = distinct
    return readings


def c_array(ctype, name, values, per_line=16):
    rows = [", ".join(str(v) for v in values[i:i + per_line])
            for i in range(0, len(values), per_line)]
    body = ",\n    ".join(rows)
    return f"const {ctype} {name}[] = {{\n    {body}}};\n"


def bit_array(flags):
    bits = []
    for i, flag in enumerate(flags):
        if i % 8 == 0:
            bits.append(0)
        if flag:
            bits[-1] |= 1 << (i % 8)
    return bits


def build(readings):
    syllables = sorted({r for rs in readings.values() for r in rs})
    if len(syllables) + 1 >= 1 << SYLLABLE_BITS:
        raise ValueError("too many syllables for 9-bit entries")
    number = {s: i for i, s in enumerate(syllables)}

    first, last = min(readings), max(readings)
    size = 1 << BLOCK_SHIFT
    block_of, blocks = [], {}
    entries = []
    for start in range(first, last + 1, size):
        block = tuple((number[readings[c][0]] + 1, len(readings[c]) > 1) if c in readings
                      else (0, False) for c in range(start, start + size))
        if block not in blocks:
            blocks[block] = len(blocks)
            entries.extend(block)
        block_of.append(blocks[block])

    low = [e & 0xFF for e, _ in entries]
    high = bit_array(e >> 8 for e, _ in entries)
    further = bit_array(f for _, f in entries)

    # Code point above the syllable's number: sorted by code point.
    more = [code << SYLLABLE_BITS | number[r]
            for code in sorted(readings) for r in readings[code][1:]]

    starts, text = [], ""
    for s in syllables:
        starts.append(len(text))
        text += s
    starts.append(len(text))
    return {
        "first": first, "starts": starts, "text": text, "block_of": block_of,
        "low": low, "high": high, "further": further, "more": more,
    }


def write(table, out_path, source):
    bytes_used = (len(table["text"]) + 2 * len(table["starts"]) + 2 * len(table["block_of"])
                  + len(table["low"]) + len(table["high"]) + len(table["further"])
                  + 4 * len(table["more"]))
    with open(out_path, "w", encoding="utf-8") as out:
        out.write(f"// Generated from {source} by make_pinyin_table.py; do not edit.\n")
        out.write(f"// {bytes_used} bytes of table data.\n")
        out.write('#include "core/search/pinyin_table_data.h"\n\n')
        out.write("namespace wq::pinyin_data {\nnamespace {\n\n")
        out.write(f'const char kSyllableText[] = "{table["text"]}";\n')
        out.write(c_array("std::uint16_t", "kSyllableStart", table["starts"]))
        out.write(c_array("std::uint16_t", "kBlockOf", table["block_of"]))
        out.write(c_array("std::uint8_t", "kLow", table["low"], 32))
        out.write(c_array("std::uint8_t", "kHigh", table["high"], 32))
        out.write(c_array("std::uint8_t", "kFurther", table["further"], 32))
        out.write(c_array("std::uint32_t", "kMore", table["more"], 8))
        out.write("\n}  // namespace\n\n")
        out.write("const Table kTable{\n")
        out.write(f'    std::string_view(kSyllableText, {len(table["text"])}),\n')
        out.write("    kSyllableStart,\n")
        out.write(f'    {table["first"]:#x},\n    {BLOCK_SHIFT},\n    {SYLLABLE_BITS},\n')
        out.write("    kBlockOf,\n    kLow,\n    kHigh,\n    kFurther,\n    kMore,\n};\n\n")
        out.write("}  // namespace wq::pinyin_data\n")
    return bytes_used


def main():
    source, out_path = sys.argv[1], sys.argv[2]
    table = build(read_readings(source))
    bytes_used = write(table, out_path, source.rsplit("/", 1)[-1])
    print(f"pinyin table: {len(table['starts']) - 1} syllables, {len(table['more'])} second "
          f"readings, {bytes_used} bytes")


if __name__ == "__main__":
    main()
