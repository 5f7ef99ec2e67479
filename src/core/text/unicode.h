// Conversions between byte encodings and std::wstring, and the case and blank
// rules that INI names follow. Works whether wchar_t holds UTF-16 or UTF-32.
#pragma once

#include <string>
#include <string_view>

namespace wq {

std::wstring Utf8ToWide(std::string_view bytes);
std::string WideToUtf8(std::wstring_view text);

// The code point at text[i], advancing i past it: a surrogate pair where
// wchar_t is 16 bits is joined; a lone surrogate is returned as it is.
char32_t NextCodePoint(std::wstring_view text, size_t& i);

// Whether a surrogate stands without its partner: UTF-8 has no form for it.
bool HasUnpairedSurrogate(std::wstring_view text);

// Little-endian UTF-16 code units without a byte-order mark.
std::wstring Utf16LeToWide(std::string_view bytes);
std::string WideToUtf16Le(std::wstring_view text);

// Simple one-to-one case folding (ASCII, Latin-1, Latin Extended-A, Greek,
// Cyrillic, full-width Latin); enough for the names people give bars and items.
wchar_t FoldCase(wchar_t c);
std::wstring FoldCaseCopy(std::wstring_view text);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);

// Upper case of the letters a to z only, as file extensions and scheme names are compared.
std::wstring AsciiUpper(std::wstring_view text);

bool IsBlank(wchar_t c);
std::wstring_view TrimBlanks(std::wstring_view text);

}  // namespace wq
