/*
 * Converts between UTF-8, little-endian UTF-16 bytes and std::wstring, whose units are UTF-16
 * where wchar_t has 2 bytes and whole code points otherwise. It also supplies the case folding,
 * upper-casing and blank trimming used to compare names. NextCodePoint reads code points on the
 * wide side and AppendCodePoint writes them, so both widths of wchar_t share one path. Malformed
 * input never throws: bad UTF-8 and code points UTF-8 cannot carry become U+FFFD.
 */
#include "core/text/unicode.h"

namespace wq {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Where wchar_t is 16 bits, code points above U+FFFF are split into a surrogate pair. U+1F600
// minus 0x10000 is 0xF600, which gives high 0xD800+0x3D = 0xD83D and low 0xDC00+0x200 = 0xDE00.
void AppendCodePoint(std::wstring& out, char32_t cp) {
    if constexpr (sizeof(wchar_t) == 2) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
            return;
        }
    }
    out.push_back(static_cast<wchar_t>(cp));
}

// Low byte first, as little-endian UTF-16 requires.
void AppendUtf16Unit(std::string& out, char32_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>((unit >> 8) & 0xFF));
}

}  // namespace

// Precondition: i < text.size(). A high surrogate is joined only when a low one follows it. With
// 32-bit wchar_t a stored code point comes out directly.
char32_t NextCodePoint(std::wstring_view text, size_t& i) {
    char32_t c = static_cast<char32_t>(text[i++]);
    if (c >= 0xD800 && c <= 0xDBFF && i < text.size()) {
        char32_t low = static_cast<char32_t>(text[i]);
        if (low >= 0xDC00 && low <= 0xDFFF) {
            ++i;
            return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    return c;
}

bool HasUnpairedSurrogate(std::wstring_view text) {
    for (size_t i = 0; i < text.size();) {
        char32_t cp = NextCodePoint(text, i);
        // Any surrogate value left after NextCodePoint had no partner, since joined pairs come
        // back at 0x10000 or above.
        if (cp >= 0xD800 && cp <= 0xDFFF) return true;
    }
    return false;
}

std::wstring Utf8ToWide(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(static_cast<wchar_t>(b));
            ++i;
            continue;
        }
        // The lead byte gives the count of continuation bytes: 0xC0–0xDF one, 0xE0–0xEF two, 0xF0
        // and above three. A stray continuation byte (0x80–0xBF) gets -1.
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
        // A lead above 0xF4, or a sequence cut off by the end of input, yields one U+FFFD and
        // moves on a single byte, so the following bytes are decoded afresh.
        if (extra < 0 || b > 0xF4 || i + extra >= bytes.size()) {
            out.push_back(static_cast<wchar_t>(kReplacement));
            ++i;
            continue;
        }
        // 0x3F >> extra keeps the lead's payload bits: 0x1F for two-byte forms, 0x0F for three,
        // 0x07 for four.
        char32_t cp = b & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(bytes[i + k]);
            if ((cont & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (cont & 0x3F);
        }
        // Overlong forms fall below kMin for their length, so C0 80 decodes to 0 < 0x80 and is
        // rejected. Surrogates and values past U+10FFFF are rejected too.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!valid || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(static_cast<wchar_t>(kReplacement));
            ++i;
            continue;
        }
        AppendCodePoint(out, cp);
        i += extra + 1;
    }
    return out;
}

std::string WideToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = NextCodePoint(text, i);
        // Lone surrogates and out-of-range values, which UTF-8 cannot carry, are written as U+FFFD
        // (EF BF BD).
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::wstring Utf16LeToWide(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size() / 2);
    // A trailing odd byte is dropped.
    size_t count = bytes.size() / 2;
    auto unit = [&](size_t k) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                     (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
    };
    for (size_t k = 0; k < count; ++k) {
        char32_t c = unit(k);
        // With 16-bit wchar_t units are copied unchanged, lone surrogates included; otherwise
        // valid pairs are joined into one code point.
        if constexpr (sizeof(wchar_t) == 2) {
            out.push_back(static_cast<wchar_t>(c));
        } else if (c >= 0xD800 && c <= 0xDBFF && k + 1 < count && unit(k + 1) >= 0xDC00 &&
                   unit(k + 1) <= 0xDFFF) {
            out.push_back(
                static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (unit(k + 1) - 0xDC00)));
            ++k;
        } else {
            out.push_back(static_cast<wchar_t>(c));
        }
    }
    return out;
}

std::string WideToUtf16Le(std::wstring_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (wchar_t w : text) {
        auto cp = static_cast<char32_t>(w);
        // Only reachable with 32-bit wchar_t; 16-bit text already holds surrogate units, which
        // pass through unchanged.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            AppendUtf16Unit(out, 0xD800 + (cp >> 10));
            AppendUtf16Unit(out, 0xDC00 + (cp & 0x3FF));
        } else {
            AppendUtf16Unit(out, cp);
        }
    }
    return out;
}

wchar_t FoldCase(wchar_t c) {
    auto u = static_cast<char32_t>(c);
    if (u < 0x80) return (u >= 'A' && u <= 'Z') ? static_cast<wchar_t>(u + 32) : c;
    // These are capitals that sit 32 below their small letter: Latin-1 without 0xD7 (the
    // multiplication sign), Greek 0x391–0x3AB without the unassigned 0x3A2, basic Cyrillic and
    // full-width A–Z.
    bool plus32 = (u >= 0xC0 && u <= 0xDE && u != 0xD7) ||
                  (u >= 0x391 && u <= 0x3AB && u != 0x3A2) || (u >= 0x410 && u <= 0x42F) ||
                  (u >= 0xFF21 && u <= 0xFF3A);
    if (plus32) return static_cast<wchar_t>(u + 32);
    // These Cyrillic capitals fold 80 up, to 0x450–0x45F.
    if (u >= 0x400 && u <= 0x40F) return static_cast<wchar_t>(u + 80);
    // Latin Extended-A pairs capitals with the next code point; two runs start on odd ones.
    bool evenCapitals = (u >= 0x100 && u <= 0x137 && u != 0x130) || (u >= 0x14A && u <= 0x177);
    bool oddCapitals = (u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E);
    if ((evenCapitals && u % 2 == 0) || (oddCapitals && u % 2 == 1))
        return static_cast<wchar_t>(u + 1);
    return c;
}

std::wstring FoldCaseCopy(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out) c = FoldCase(c);
    return out;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    // Folding maps one unit to one unit, so strings of different lengths can never match;
    // identical units skip the fold.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

std::wstring AsciiUpper(std::wstring_view text) {
    std::wstring upper(text);
    for (wchar_t& c : upper) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
    }
    return upper;
}

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f';
}

// Returns a view into text, so it must not outlive the string it came from. All-blank input gives
// an empty view.
std::wstring_view TrimBlanks(std::wstring_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace wq
