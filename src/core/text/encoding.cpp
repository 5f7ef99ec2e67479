/*
 * Turns file bytes into wide text and back. A UTF-16LE or UTF-8 byte-order mark picks the decoder,
 * and without one the given AnsiCodec decodes. Encoding writes the mark back and falls back to
 * UTF-16LE when the requested form would lose characters. Latin1Codec maps each byte to the code
 * point of the same value.
 */
#include "core/text/encoding.h"

#include "core/text/unicode.h"

namespace wq {
namespace {

constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

std::wstring Latin1Codec::Decode(std::string_view bytes) const {
    std::wstring text;
    text.reserve(bytes.size());
    for (char b : bytes) text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(b)));
    return text;
}

bool Latin1Codec::Encode(std::wstring_view text, std::string& bytes) const {
    bytes.clear();
    bytes.reserve(text.size());
    for (wchar_t c : text) {
        // Code points above 0xFF have no Latin-1 byte. On false, bytes is left partly filled, and
        // EncodeText does not use it.
        if (static_cast<unsigned long>(c) > 0xFF) return false;
        bytes.push_back(static_cast<char>(c));
    }
    return true;
}

DecodedText DecodeText(std::string_view bytes, const AnsiCodec& ansi) {
    if (bytes.starts_with(kUtf16LeBom))
        return {Utf16LeToWide(bytes.substr(kUtf16LeBom.size())), TextEncoding::Utf16LeBom};
    if (bytes.starts_with(kUtf8Bom))
        return {Utf8ToWide(bytes.substr(kUtf8Bom.size())), TextEncoding::Utf8Bom};
    return {ansi.Decode(bytes), TextEncoding::Ansi};
}

std::string EncodeText(std::wstring_view text, TextEncoding& encoding, const AnsiCodec& ansi) {
    if (encoding == TextEncoding::Ansi) {
        std::string bytes;
        if (ansi.Encode(text, bytes)) return bytes;
        // A failed ANSI encode goes straight to UTF-16LE; UTF-8 is never chosen in its place.
        encoding = TextEncoding::Utf16LeBom;
    }
    // A lone surrogate would become U+FFFD in UTF-8; UTF-16 keeps it.
    if (encoding == TextEncoding::Utf8Bom && HasUnpairedSurrogate(text))
        encoding = TextEncoding::Utf16LeBom;
    if (encoding == TextEncoding::Utf8Bom) return std::string(kUtf8Bom) + WideToUtf8(text);
    return std::string(kUtf16LeBom) + WideToUtf16Le(text);
}

}  // namespace wq
