#include "core/search/pinyin_table.h"

#include <algorithm>

#include "core/search/pinyin_table_data.h"

namespace wq {
namespace {

using pinyin_data::kTable;

std::string_view Syllable(unsigned number) {
    std::size_t start = kTable.syllableStart[number];
    return kTable.syllableText.substr(start, kTable.syllableStart[number + 1] - start);
}

// The first reading's syllable number plus one; 0 when there is none.
unsigned FirstEntry(char32_t c) {
    if (c < kTable.firstCode) return 0;
    std::size_t offset = c - kTable.firstCode;
    std::size_t block = offset >> kTable.blockShift;
    if (block >= kTable.blockOf.size()) return 0;
    std::size_t mask = (std::size_t{1} << kTable.blockShift) - 1;
    std::size_t i = (std::size_t{kTable.blockOf[block]} << kTable.blockShift) | (offset & mask);
    unsigned ninth = (kTable.high[i / 8] >> (i % 8)) & 1u;
    return kTable.low[i] | ninth << 8;
}

void AddFurtherReadings(char32_t c, MandarinReadings& readings) {
    std::uint32_t from = static_cast<std::uint32_t>(c) << kTable.syllableBits;
    std::uint32_t to = static_cast<std::uint32_t>(c + 1) << kTable.syllableBits;
    auto it = std::lower_bound(kTable.more.begin(), kTable.more.end(), from);
    std::uint32_t syllableMask = (1u << kTable.syllableBits) - 1;
    for (; it != kTable.more.end() && *it < to; ++it) {
        if (readings.count == MandarinReadings::kMaxReadings) return;
        readings.items[readings.count++] = Syllable(*it & syllableMask);
    }
}

}  // namespace

MandarinReadings ReadingsOf(char32_t c) {
    MandarinReadings readings;
    unsigned first = FirstEntry(c);
    if (first == 0) return readings;
    readings.items[readings.count++] = Syllable(first - 1);
    AddFurtherReadings(c, readings);
    return readings;
}

char32_t FirstCharacterWithReading() {
    return kTable.firstCode;
}

}  // namespace wq
