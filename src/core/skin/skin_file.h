// The skin files of Skins\: "WQSKIN", a 16-bit version, the 32-bit length of
// the description (all little-endian), then the description compressed with
// zlib. The description is UTF-8 text of `key = #RRGGBB` lines; blank lines
// and lines starting with '#' or ';' are comments.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/skin/look.h"

namespace wq::skin {

inline constexpr std::string_view kSkinMagic = "WQSKIN";
inline constexpr unsigned kSkinVersion = 1;
// Far above any real description; a bigger one is refused before inflating.
inline constexpr size_t kMaxDescriptionSize = 64 * 1024;

struct LookKey {
    std::string_view name;
    Rgb Look::*member;
};

// Every key a description may set, in the order a description lists them.
std::span<const LookKey> LookKeys();

enum class UnknownKeys { Ignore, Refuse };

// The built-in look with the description's values over it. A line that is
// no comment and no `key = #RRGGBB`, or a known key given twice, refuses the
// whole description. Unknown keys are skipped by the program, so that a
// skin made for a later version still loads; the shipped skins are checked
// with Refuse.
std::optional<Look> ParseDescription(std::string_view text,
                                     UnknownKeys unknown = UnknownKeys::Ignore);

// A description that sets every key to the look's value.
std::string DescribeLook(const Look& look);

// nullopt for a damaged file: wrong magic or version, cut short, a zlib
// error, a length over kMaxDescriptionSize or different from the one
// recorded, trailing bytes, or a description that ParseDescription refuses.
std::optional<Look> ParseSkin(std::string_view bytes);

std::string WriteSkin(std::string_view description);

// WCAG 2 contrast ratio between two colours, from 1 to 21.
double ContrastRatio(Rgb a, Rgb b);

}  // namespace wq::skin
