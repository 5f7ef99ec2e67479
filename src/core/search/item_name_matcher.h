// Whether an item's name matches what the user searches for.
//
// The plain rule: the name contains the query, with the letters a to z
// compared without case; nothing else is folded, so Chinese characters and
// full-width letters match only themselves.
//
// The pinyin rule, when switched on, for a query of printable ASCII with at
// least one letter: a run of the name matches when each of its Chinese
// characters stands for a non-empty prefix of one of its readings and every
// other character for itself. So 记事本 is found by "jsb", "jishiben" and
// "jshib", "QQ音乐" by "qqyy". Digits, blanks and punctuation in the query
// stand only for themselves; a query of blanks alone follows the plain rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wq {

class ItemNameMatcher {
  public:
    // Built once per search.
    ItemNameMatcher(std::wstring query, bool pinyin);

    bool Matches(std::wstring_view itemName) const;

    // The letters a-z and digits a name offers a query, by itself and by the
    // readings of its characters: worked out once per name and kept, it lets
    // Matches pass over a name that cannot hold the query at the cost of a
    // test of bits.
    static std::uint64_t Letters(std::wstring_view itemName);
    bool Matches(std::wstring_view itemName, std::uint64_t itemLetters) const;

  private:
    using Positions = std::span<std::uint64_t>;
    using ConstPositions = std::span<const std::uint64_t>;

    bool ContainsQuery(std::wstring_view name) const;
    bool MatchesByReadings(std::wstring_view name) const;
    void AddReadingPrefixes(std::string_view reading, ConstPositions reached, Positions next,
                            Positions run) const;
    ConstPositions Where(char letter) const;

    std::wstring upperQuery_;
    bool byReadings_ = false;
    std::uint64_t letters_ = 0;  // Letters of the query itself: every match offers them
    // The query's runs of other characters than letters, which only the same
    // characters of a name match.
    std::vector<std::wstring> literalRuns_;
    // Query positions 0 to its length, one bit each, in words of 64 bits.
    std::size_t words_ = 0;
    // For each ASCII character (lower case), the positions where the query
    // has it: 128 sets of words_ words.
    std::vector<std::uint64_t> where_;
};

}  // namespace wq
