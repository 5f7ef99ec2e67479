// The shape of the generated reading table (make_pinyin_table.py writes its
// contents); read only through pinyin_table.h.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace wq::pinyin_data {

struct Table {
    // The syllables, concatenated; syllable n is [syllableStart[n], syllableStart[n + 1]).
    std::string_view syllableText;
    std::span<const std::uint16_t> syllableStart;
    // First readings: code points from firstCode on, in blocks of 2^blockShift.
    char32_t firstCode;
    int blockShift;
    int syllableBits;
    std::span<const std::uint16_t> blockOf;  // block -> the copy of it in low/high
    std::span<const std::uint8_t> low;       // entry: syllable + 1, 0 = no reading
    std::span<const std::uint8_t> high;      // the entries' ninth bits
    std::span<const std::uint8_t> further;   // set: the character is in more as well
    // Further readings, code point << syllableBits | syllable, sorted.
    std::span<const std::uint32_t> more;
};

extern const Table kTable;

}  // namespace wq::pinyin_data
