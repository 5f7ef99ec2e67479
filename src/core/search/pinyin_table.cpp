/*
 * Looks up the Mandarin readings of a code point in the compact generated table. The code point
 * picks a block through blockOf, which lets equal blocks share one copy in low and high. The
 * nine-bit entry holds the first syllable plus one, with zero meaning no reading. A further bit
 * sends the lookup to the sorted array more for up to three more syllables.
 */
#include "core/search/pinyin_table.h"

#include <algorithm>
#include <optional>

#include "core/search/pinyin_table_data.h"

namespace wq {
namespace {

using pinyin_data::kTable;

std::string_view Syllable(unsigned number) {
    std::size_t start = kTable.syllableStart[number];
    return kTable.syllableText.substr(start, kTable.syllableStart[number + 1] - start);
}

bool Bit(std::span<const std::uint8_t> bits, std::size_t i) {
    return (bits[i / 8] >> (i % 8)) & 1u;
}

// Where the character's entry is in low, high and further; none for a
// character outside the table.
std::optional<std::size_t> EntryOf(char32_t c) {
    if (c < kTable.firstCode) return std::nullopt;
    std::size_t offset = c - kTable.firstCode;
    std::size_t block = offset >> kTable.blockShift;
    if (block >= kTable.blockOf.size()) return std::nullopt;
    std::size_t mask = (std::size_t{1} << kTable.blockShift) - 1;
    // The entry keeps the code point's offset within its block and takes the block's stored copy
    // as its upper part.
    return (std::size_t{kTable.blockOf[block]} << kTable.blockShift) | (offset & mask);
}

void AddFurtherReadings(char32_t c, MandarinReadings& readings) {
    std::uint32_t from = static_cast<std::uint32_t>(c) << kTable.syllableBits;
    // Every entry for c lies in [c << syllableBits, (c + 1) << syllableBits), so one lower_bound
    // finds them all in order.
    std::uint32_t to = static_cast<std::uint32_t>(c + 1) << kTable.syllableBits;
    std::uint32_t syllableMask = (1u << kTable.syllableBits) - 1;
    auto it = std::lower_bound(kTable.more.begin(), kTable.more.end(), from);
    for (; it != kTable.more.end() && *it < to; ++it) {
        if (readings.count == MandarinReadings::kMaxReadings) return;
        readings.items[readings.count++] = Syllable(*it & syllableMask);
    }
}

}  // namespace

MandarinReadings ReadingsOf(char32_t c) {
    MandarinReadings readings;
    std::optional<std::size_t> i = EntryOf(c);
    if (!i) return readings;
    // The ninth bit comes from high and is placed above the eight from low; further readings are
    // consulted only once a first reading exists.
    unsigned first = kTable.low[*i] | unsigned{Bit(kTable.high, *i)} << 8;
    if (first == 0) return readings;
    readings.items[readings.count++] = Syllable(first - 1);
    if (Bit(kTable.further, *i)) AddFurtherReadings(c, readings);
    return readings;
}

char32_t FirstCharacterWithReading() {
    return kTable.firstCode;
}

}  // namespace wq
