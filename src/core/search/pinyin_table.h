// Toneless Mandarin readings of Chinese characters ("zhong", "lv" for lü),
// from Unicode's Unihan data, for finding names by how they are spoken.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace wq {

struct MandarinReadings {
    static constexpr std::size_t kMaxReadings = 4;
    std::array<std::string_view, kMaxReadings> items;
    std::size_t count = 0;

    const std::string_view* begin() const { return items.data(); }
    const std::string_view* end() const { return items.data() + count; }
};

// The most common reading first; none for a character without a reading.
MandarinReadings ReadingsOf(char32_t c);

// Every character with a reading is at or above this code point.
char32_t FirstCharacterWithReading();

}  // namespace wq
