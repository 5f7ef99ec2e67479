// Checks a Windows bitmap file before it goes to a decoder: the news
// picture comes from a server, and its headers are outside input.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace wq {

inline constexpr int kMaxBmpSide = 4096;

// A file header "BM", a core or info header with a plausible size, one plane,
// a known bit depth and compression, sides of 1 to kMaxBmpSide pixels, and
// uncompressed pixels that lie wholly inside the file.
bool IsBmpFile(std::string_view bytes);

struct BmpShape {
    int width = 0;
    int height = 0;  // of the picture, whichever way its rows run
    uint32_t headerSize = 0;
    uint32_t bits = 0;
    uint32_t compression = 0;
};

// What the headers of a file that IsBmpFile accepts say; nullopt for others.
std::optional<BmpShape> BmpShapeOf(std::string_view bytes);

}  // namespace wq
