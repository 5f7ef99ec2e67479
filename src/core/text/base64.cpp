/*
 * Converts between Base64 text and bytes with the standard alphabet. Decoding shifts each 6-bit
 * value into a group and emits three bytes for every four characters, skipping blanks and allowing
 * "=" only at the end. Encoding pads a short final group with "=".
 */
#include "core/text/base64.h"

#include <algorithm>
#include <cstdint>

namespace wq {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(wchar_t c) {
    if (c >= L'A' && c <= L'Z') return c - L'A';
    if (c >= L'a' && c <= L'z') return c - L'a' + 26;
    if (c >= L'0' && c <= L'9') return c - L'0' + 52;
    if (c == L'+') return 62;
    if (c == L'/') return 63;
    return -1;
}

bool IsSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

}  // namespace

std::optional<std::string> DecodeBase64(std::wstring_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int count = 0;    // characters in the group so far
    int padding = 0;  // "=" seen; only more "=" and blanks may follow
    for (wchar_t c : text) {
        if (IsSpace(c)) continue;
        if (c == L'=') {
            // "=" cannot follow fewer than two characters of a group: "A=" is refused.
            if (count < 2) return std::nullopt;
            ++padding;
            // Padding may only fill the group: "AB===" gives 2 + 3 = 5 and is refused.
            if (count + padding > 4) return std::nullopt;
            continue;
        }
        int value = ValueOf(c);
        if (value < 0 || padding > 0) return std::nullopt;
        group = group << 6 | static_cast<uint32_t>(value);
        if (++count == 4) {
            bytes.push_back(static_cast<char>(group >> 16));
            bytes.push_back(static_cast<char>(group >> 8));
            bytes.push_back(static_cast<char>(group));
            group = 0;
            count = 0;
        }
    }
    // Padding, when present, must complete the group exactly: "AB=" is refused and "AB==" is
    // accepted. A tail without padding is accepted too.
    if (padding > 0 && count + padding != 4) return std::nullopt;
    // A single leftover character holds only 6 bits, less than a byte.
    if (count == 1) return std::nullopt;
    // Two characters hold 12 bits, and shifting by 4 keeps the top 8. Three characters hold 18
    // bits; shifting by 10 and by 2 gives two bytes, and the char cast drops the higher bits.
    if (count == 2) bytes.push_back(static_cast<char>(group >> 4));
    if (count == 3) {
        bytes.push_back(static_cast<char>(group >> 10));
        bytes.push_back(static_cast<char>(group >> 2));
    }
    return bytes;
}

std::string EncodeBase64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n input bytes fill n + 1 characters. For n = 1 that is two characters followed by "==".
        for (size_t k = 0; k < 4; ++k)
            text.push_back(k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=');
    }
    return text;
}

}  // namespace wq
