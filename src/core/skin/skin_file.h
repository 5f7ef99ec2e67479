// The skin files of Skins\: an archive of named entries, every one compressed
// with zlib. "WQSKIN", a 16-bit version (2) and a 16-bit count of entries,
// then each entry: an 8-bit name length, the name, the 32-bit size of its
// bytes and the 32-bit size of their zlib stream, then the stream (numbers
// little-endian). The first entry, "skin.txt", is the description; the others
// are bitmap files that the description names.
//
// The description is UTF-8 text of `key = value` lines; blank lines and lines
// starting with '#' or ';' are comments. Colours are `#RRGGBB`; `font` is a
// face name, `font_size` points; the heights are pixels at 96 DPI; a picture
// key names an entry of the file.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/skin/look.h"

namespace wq::skin {

inline constexpr std::string_view kSkinMagic = "WQSKIN";
inline constexpr unsigned kSkinVersion = 2;
inline constexpr std::string_view kDescriptionEntry = "skin.txt";
// Far above any real description; a bigger one is refused before inflating.
inline constexpr size_t kMaxDescriptionSize = 64 * 1024;
// Pictures: a few, small, uncompressed 24- or 32-bit bitmaps with an info
// header, so that any painter can hand them to StretchDIBits as they are.
inline constexpr size_t kMaxPictures = 8;
inline constexpr int kMaxPictureSide = 1024;
inline constexpr size_t kMaxPicturesSize = 4 * 1024 * 1024;
inline constexpr size_t kMaxEntryNameSize = 64;
inline constexpr int kMinFontSize = 6, kMaxFontSize = 16;
inline constexpr size_t kMaxFontFaceLength = 31;  // LOGFONT's, without its end

struct LookKey {
    std::string_view name;
    Rgb Look::*member;
};

// Every colour key a description may set, in the order a description lists them.
std::span<const LookKey> LookKeys();

struct SizeKey {
    std::string_view name;
    int Look::*member;
    int least, most;
};

// The keys that set a number: the font size and the heights.
std::span<const SizeKey> SizeKeys();

struct PictureKey {
    std::string_view name;
    std::string Look::*member;
};

std::span<const PictureKey> PictureKeys();

// A description as read: the look without its pictures, and the entry each
// picture key names.
struct Description {
    Look look;
    std::vector<std::pair<const PictureKey*, std::string>> pictures;
};

enum class UnknownKeys { Ignore, Refuse };

// The built-in look with the description's values over it. A line that is
// no comment and no `key = value`, a value the key cannot take (a number out
// of its range, a face name that LOGFONT cannot hold, a picture name that is
// no entry name), or a known key given twice refuses the whole description.
// Unknown keys are skipped by the program whatever their value, so that a
// skin made for a later version still loads; the shipped skins are checked
// with Refuse.
std::optional<Description> ParseDescription(std::string_view text,
                                            UnknownKeys unknown = UnknownKeys::Ignore);

// A description that sets every key the look holds a value for; its
// pictures are named "<key>.bmp".
std::string DescribeLook(const Look& look);

struct SkinEntry {
    std::string name;
    std::string bytes;
};

// True for a bitmap file a skin may carry.
bool IsSkinPicture(std::string_view bytes);

// nullopt for a damaged file: wrong magic or version, cut short, a zlib
// error, sizes over the limits or different from the ones recorded, entry
// names that are empty, repeated or too long, a first entry that is not the
// description, an entry that is no picture a skin may carry, a description
// naming an entry the file lacks, trailing bytes, or a description that
// ParseDescription refuses.
std::optional<Look> ParseSkin(std::string_view bytes);

// A skin file of the description followed by the entries.
std::string WriteSkin(std::string_view description, std::span<const SkinEntry> pictures = {});
// A skin file that reads back as the look.
std::string WriteLook(const Look& look);

// WCAG 2 contrast ratio between two colours, from 1 to 21.
double ContrastRatio(Rgb a, Rgb b);

}  // namespace wq::skin
