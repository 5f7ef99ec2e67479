// Checks a Windows bitmap file before it goes to a decoder: the news
// picture comes from a server, and its headers are outside input.
#pragma once

#include <string_view>

namespace wq {

inline constexpr int kMaxBmpSide = 4096;

// A file header "BM", a core or info header with a plausible size, one plane,
// a known bit depth and compression, sides of 1 to kMaxBmpSide pixels, and
// uncompressed pixels that lie wholly inside the file.
bool IsBmpFile(std::string_view bytes);

}  // namespace wq
