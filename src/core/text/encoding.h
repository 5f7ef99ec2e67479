// The one place where text files become wide strings and back.
#pragma once

#include <string>
#include <string_view>

namespace wq {

// The system's ANSI code page. Encode fails, rather than substituting "?",
// when a character has no exact form in the code page.
class AnsiCodec {
  public:
    virtual ~AnsiCodec() = default;
    virtual std::wstring Decode(std::string_view bytes) const = 0;
    virtual bool Encode(std::wstring_view text, std::string& bytes) const = 0;
};

// ISO 8859-1: the code page of the portable build, where the platform's is unknown.
class Latin1Codec final : public AnsiCodec {
  public:
    std::wstring Decode(std::string_view bytes) const override;
    bool Encode(std::wstring_view text, std::string& bytes) const override;
};

enum class TextEncoding { Ansi, Utf8Bom, Utf16LeBom };

struct DecodedText {
    std::wstring text;
    TextEncoding encoding = TextEncoding::Ansi;
};

// A byte-order mark decides the encoding; without one the bytes are ANSI.
DecodedText DecodeText(std::string_view bytes, const AnsiCodec& ansi);

// Encodes with the mark of the encoding. An ANSI text that the code page cannot
// hold, or a UTF-8 text with an unpaired surrogate, is written as UTF-16LE
// instead, and `encoding` says so afterwards.
std::string EncodeText(std::wstring_view text, TextEncoding& encoding, const AnsiCodec& ansi);

}  // namespace wq
