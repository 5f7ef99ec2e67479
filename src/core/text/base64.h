// Base64 as the news file carries its picture: the standard alphabet, with
// line breaks and blanks allowed anywhere between characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wq {

// The bytes, or nothing when the text holds a character outside the
// alphabet, a misplaced "=", or a length that no encoding yields.
std::optional<std::string> DecodeBase64(std::wstring_view text);

std::string EncodeBase64(std::string_view bytes);

}  // namespace wq
