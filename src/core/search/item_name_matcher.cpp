/*
 * Decides whether an item name matches a query: first by searching for the query with only a to z
 * folded, then, under the pinyin rule, by one walk over the name's characters. The constructor
 * upper-cases the query and, for the pinyin rule only, records its runs of non-letters and, for
 * each ASCII character, a bit set of the query positions holding it. The walk keeps a bit set of
 * query positions reached. It advances that set by shifting whole words, so it never backtracks. A
 * mask of letters and digits, from Letters, lets Matches reject a name before comparing any text.
 */
#include "core/search/item_name_matcher.h"

#include <algorithm>
#include <array>

#include "core/search/pinyin_table.h"
#include "core/text/unicode.h"

namespace wq {
namespace {

using Positions = std::span<std::uint64_t>;
using ConstPositions = std::span<const std::uint64_t>;

constexpr int kWordBits = 64;

wchar_t UpperAz(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

char LowerAscii(char32_t c) {
    return static_cast<char>(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
}

bool IsPrintableAscii(wchar_t c) {
    return c >= 0x20 && c <= 0x7E;
}

bool IsLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool SuitsReadings(std::wstring_view query) {
    return std::all_of(query.begin(), query.end(), IsPrintableAscii) &&
           std::any_of(query.begin(), query.end(), IsLetter);
}

// Characters below the first one with a reading can only match themselves.
bool MayHoldReadings(std::wstring_view name) {
    char32_t first = FirstCharacterWithReading();
    return std::any_of(name.begin(), name.end(),
                       [first](wchar_t c) { return static_cast<char32_t>(c) >= first; });
}

void Add(Positions set, std::size_t j) {
    set[j / kWordBits] |= std::uint64_t{1} << (j % kWordBits);
}

bool Has(ConstPositions set, std::size_t j) {
    return (set[j / kWordBits] >> (j % kWordBits)) & 1u;
}

bool IsEmpty(ConstPositions set) {
    return std::all_of(set.begin(), set.end(), [](std::uint64_t w) { return w == 0; });
}

// set &= other >> shift, for 0 <= shift < 64: keeps j where other holds j + shift.
void KeepFollowedBy(Positions set, ConstPositions other, int shift) {
    for (std::size_t w = 0; w < set.size(); ++w) {
        std::uint64_t moved = other[w] >> shift;
        // Bits leaving the bottom of the next word fill the top of this one; this is skipped for
        // shift 0, since shifting a 64-bit word by 64 is undefined.
        if (shift != 0 && w + 1 < set.size()) moved |= other[w + 1] << (kWordBits - shift);
        set[w] &= moved;
    }
}

// set |= (a & b) << shift, for 0 < shift < 64: positions reached by advancing shift places.
void AddAdvanced(Positions set, ConstPositions a, ConstPositions b, int shift) {
    for (std::size_t w = set.size(); w-- > 0;) {
        std::uint64_t moved = (a[w] & b[w]) << shift;
        if (w > 0) moved |= (a[w - 1] & b[w - 1]) >> (kWordBits - shift);
        set[w] |= moved;
    }
}

// Letters a to z in either case take bits 0 to 25 and digits take bits 26 to 35; any other
// character adds no bit, so it never rules a name out.
std::uint64_t LetterBit(char32_t c) {
    if (c >= U'a' && c <= U'z') return std::uint64_t{1} << (c - U'a');
    if (c >= U'A' && c <= U'Z') return std::uint64_t{1} << (c - U'A');
    if (c >= U'0' && c <= U'9') return std::uint64_t{1} << (26 + c - U'0');
    return 0;
}

std::vector<std::wstring> LiteralRuns(std::wstring_view query) {
    std::vector<std::wstring> runs;
    for (std::size_t i = 0; i < query.size();) {
        if (IsLetter(query[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < query.size() && !IsLetter(query[end])) ++end;
        runs.emplace_back(query.substr(i, end - i));
        i = end;
    }
    return runs;
}

}  // namespace

// Both rules can only take a query letter or digit from the name's own characters or from the
// letters of their readings. So a query bit missing from this mask proves the name cannot match.
std::uint64_t ItemNameMatcher::Letters(std::wstring_view itemName) {
    std::uint64_t letters = 0;
    for (std::size_t i = 0; i < itemName.size();) {
        char32_t c = NextCodePoint(itemName, i);
        letters |= LetterBit(c);
        if (c >= FirstCharacterWithReading())
            for (std::string_view reading : ReadingsOf(c))
                for (char letter : reading)
                    letters |= LetterBit(static_cast<unsigned char>(letter));
    }
    return letters;
}

bool ItemNameMatcher::Matches(std::wstring_view itemName, std::uint64_t itemLetters) const {
    return (letters_ & ~itemLetters) == 0 && Matches(itemName);
}

ItemNameMatcher::ItemNameMatcher(std::wstring query, bool pinyin)
    : upperQuery_(std::move(query)), byReadings_(pinyin && SuitsReadings(upperQuery_)) {
    std::transform(upperQuery_.begin(), upperQuery_.end(), upperQuery_.begin(), UpperAz);
    for (wchar_t c : upperQuery_) letters_ |= LetterBit(c);
    if (!byReadings_) return;
    literalRuns_ = LiteralRuns(upperQuery_);
    // Positions run from 0 up to and including the length: a 63-character query fits one word,
    // while a 64-character one needs two.
    words_ = upperQuery_.size() / kWordBits + 1;
    where_.assign(128 * words_, 0);
    for (std::size_t j = 0; j < upperQuery_.size(); ++j) {
        // Letters are filed under their lower-case code, which is the form readings use and the
        // form the walk looks name letters up in.
        std::size_t letter = static_cast<unsigned char>(LowerAscii(upperQuery_[j]));
        Add(Positions(where_).subspan(letter * words_, words_), j);
    }
}

ItemNameMatcher::ConstPositions ItemNameMatcher::Where(char letter) const {
    return ConstPositions(where_).subspan(static_cast<unsigned char>(letter) * words_, words_);
}

bool ItemNameMatcher::Matches(std::wstring_view itemName) const {
    if (ContainsQuery(itemName)) return true;
    return byReadings_ && MayHoldReadings(itemName) && MatchesByReadings(itemName);
}

bool ItemNameMatcher::ContainsQuery(std::wstring_view name) const {
    auto found = std::search(name.begin(), name.end(), upperQuery_.begin(), upperQuery_.end(),
                             [](wchar_t n, wchar_t q) { return UpperAz(n) == q; });
    // std::search finds an empty query at the start, which equals the end when the name is empty,
    // so an empty query is accepted explicitly and matches every name.
    return found != name.end() || upperQuery_.empty();
}

// Walks the name once, keeping the set of query positions that a run ending
// here can have matched up to; every character may start a run (position 0).
// The cost is linear in the name's length times the query's words, whatever
// the readings: no backtracking.
bool ItemNameMatcher::MatchesByReadings(std::wstring_view name) const {
    // Non-letters of the query stand only for themselves, so each run must appear verbatim in the
    // name; this cheap test rejects names before the walk.
    for (const std::wstring& run : literalRuns_)
        if (name.find(run) == std::wstring_view::npos) return false;
    // Three sets; those of a query shorter than 256 stay on the stack.
    std::array<std::uint64_t, 12> local{};
    std::vector<std::uint64_t> large;
    Positions sets(local);
    if (3 * words_ > local.size()) {
        large.assign(3 * words_, 0);
        sets = large;
    }
    Positions reached = sets.subspan(0, words_);
    Positions next = sets.subspan(words_, words_);
    Positions run = sets.subspan(2 * words_, words_);
    Add(reached, 0);
    for (std::size_t i = 0; i < name.size();) {
        char32_t c = NextCodePoint(name, i);
        std::fill(next.begin(), next.end(), 0);
        Add(next, 0);
        // An ASCII character consumes exactly one query position, and only where the query holds
        // that character once a to z are folded.
        if (c < 128) {
            AddAdvanced(next, reached, Where(LowerAscii(c)), 1);
        } else {
            for (std::string_view reading : ReadingsOf(c))
                AddReadingPrefixes(reading, reached, next, run);
        }
        // Reaching the query's length means a run ending here consumed the whole query. Example:
        // query "JSB", name 记事本: "ji" takes {0} to {1}, "shi" takes {1} to {2}, "ben" takes {2} to
        // 3, which is the length.
        if (Has(next, upperQuery_.size())) return true;
        std::swap(reached, next);
    }
    return false;
}

// From each reached position j, the character may consume reading[0, k) when
// the query holds it at j: run holds those j, narrowed as k grows.
void ItemNameMatcher::AddReadingPrefixes(std::string_view reading, ConstPositions reached,
                                         Positions next, Positions run) const {
    for (std::size_t k = 1; k <= reading.size(); ++k) {
        ConstPositions letter = Where(reading[k - 1]);
        if (k == 1)
            std::copy(letter.begin(), letter.end(), run.begin());
        else
            KeepFollowedBy(run, letter, static_cast<int>(k - 1));
        // If no position fits prefix k, no longer prefix fits either.
        if (IsEmpty(run)) return;
        AddAdvanced(next, reached, run, static_cast<int>(k));
    }
}

}  // namespace wq
