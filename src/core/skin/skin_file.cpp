/*
 * Reads and writes skin files. ReadEntries walks the archive with a Reader, checking names, order
 * and size limits before inflating each zlib stream. ParseSkin then parses the first entry as a
 * description and copies the named picture entries into the look. The description parser matches
 * each line against three tables of member pointers (colours, sizes, pictures) plus the font key,
 * and DescribeLook and WriteLook walk the same tables the other way. ContrastRatio rates two
 * colours by their relative luminance.
 */
#include "core/skin/skin_file.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>

#include "core/picture/bmp_file.h"

namespace wq::skin {
namespace {

// DescribeLook writes colour keys in this table's order; FindIn and Description hold pointers into
// these arrays, which have static storage and so stay valid.
constexpr std::array kKeys{
    LookKey{"caption", &Look::caption},
    LookKey{"caption_inactive", &Look::captionInactive},
    LookKey{"caption_text", &Look::captionText},
    LookKey{"caption_text_inactive", &Look::captionTextInactive},
    LookKey{"caption_button_hot", &Look::captionButtonHot},
    LookKey{"caption_button_pressed", &Look::captionButtonPressed},
    LookKey{"close_hot", &Look::closeHot},
    LookKey{"close_pressed", &Look::closePressed},
    LookKey{"frame", &Look::frame},
    LookKey{"frame_inactive", &Look::frameInactive},
    LookKey{"band", &Look::band},
    LookKey{"band_line", &Look::bandLine},
    LookKey{"band_hot", &Look::bandHot},
    LookKey{"band_pressed", &Look::bandPressed},
    LookKey{"band_text", &Look::bandText},
    LookKey{"band_text_disabled", &Look::bandTextDisabled},
    LookKey{"face", &Look::face},
    LookKey{"face_text", &Look::faceText},
    LookKey{"splitter", &Look::splitter},
    LookKey{"splitter_grip", &Look::splitterGrip},
    LookKey{"side_bar", &Look::sideBar},
    LookKey{"side_bar_header", &Look::sideBarHeader},
    LookKey{"side_bar_header_hot", &Look::sideBarHeaderHot},
    LookKey{"side_bar_header_text", &Look::sideBarHeaderText},
    LookKey{"side_bar_line", &Look::sideBarLine},
    LookKey{"side_bar_text", &Look::sideBarText},
    LookKey{"side_bar_hot", &Look::sideBarHot},
    LookKey{"side_bar_selection", &Look::sideBarSelection},
    LookKey{"side_bar_selection_text", &Look::sideBarSelectionText},
    LookKey{"side_bar_selection_frame", &Look::sideBarSelectionFrame},
    LookKey{"tabs", &Look::tabs},
    LookKey{"list", &Look::list},
    LookKey{"list_text", &Look::listText},
    LookKey{"list_selection", &Look::listSelection},
    LookKey{"list_selection_text", &Look::listSelectionText},
    LookKey{"info_bar", &Look::infoBar},
    LookKey{"info_bar_text", &Look::infoBarText},
    LookKey{"strip", &Look::strip},
    LookKey{"strip_text", &Look::stripText},
    LookKey{"strip_frame", &Look::stripFrame},
    LookKey{"page", &Look::page},
    LookKey{"page_text", &Look::pageText},
    LookKey{"page_button", &Look::pageButton},
    LookKey{"page_button_text", &Look::pageButtonText},
    LookKey{"page_button_hot", &Look::pageButtonHot},
    LookKey{"page_button_chosen", &Look::pageButtonChosen},
    LookKey{"page_button_chosen_text", &Look::pageButtonChosenText},
    LookKey{"page_button_line", &Look::pageButtonLine},
    LookKey{"menu", &Look::menu},
    LookKey{"menu_text", &Look::menuText},
    LookKey{"menu_hot", &Look::menuHot},
    LookKey{"menu_hot_text", &Look::menuHotText},
    LookKey{"menu_text_disabled", &Look::menuTextDisabled},
    LookKey{"menu_line", &Look::menuLine},
    LookKey{"pop_up", &Look::popUp},
    LookKey{"pop_up_text", &Look::popUpText},
    LookKey{"pop_up_hot", &Look::popUpHot},
    LookKey{"slot_shadow", &Look::slotShadow},
    LookKey{"slot_light", &Look::slotLight},
    LookKey{"slot_raised_shadow", &Look::slotRaisedShadow},
    LookKey{"notice_top", &Look::noticeTop},
    LookKey{"notice_bottom", &Look::noticeBottom},
    LookKey{"notice_text", &Look::noticeText},
};

// Each size key carries the range ParseNumber enforces for it.
constexpr std::array kSizeKeys{
    SizeKey{"font_size", &Look::fontSize, kMinFontSize, kMaxFontSize},
    SizeKey{"caption_height", &Look::captionHeight, 24, 48},
    SizeKey{"menu_bar_height", &Look::menuBarHeight, 18, 40},
    SizeKey{"tool_bar_height", &Look::toolBarHeight, 24, 48},
    SizeKey{"side_bar_header_height", &Look::sideBarHeaderHeight, 18, 40},
};

constexpr std::array kPictureKeys{
    PictureKey{"caption_picture", &Look::captionPicture},
    PictureKey{"band_picture", &Look::bandPicture},
};

constexpr std::string_view kFontKey = "font";

std::string_view Trimmed(std::string_view s) {
    // Only spaces, tabs and carriage returns count as blank, so a line ending in "\r\n" loses its
    // "\r" here; an all-blank string becomes empty.
    constexpr std::string_view kBlank = " \t\r";
    size_t first = s.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlank) - first + 1);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Rgb> ParseColor(std::string_view value) {
    // Exactly '#' and six hex digits of either case; each digit shifts the value left by four, so
    // "#1A2B3C" builds 0x1, 0x1A, 0x1A2 and so on up to 0x1A2B3C.
    if (value.size() != 7 || value[0] != '#') return std::nullopt;
    Rgb color = 0;
    for (char c : value.substr(1)) {
        int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        color = color << 4 | static_cast<Rgb>(digit);
    }
    return color;
}

std::optional<int> ParseNumber(std::string_view value, int least, int most) {
    // At most three digits keeps the number below 1000, so it cannot overflow before the range
    // check; leading zeros pass, so "012" reads as 12.
    if (value.empty() || value.size() > 3) return std::nullopt;
    int number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < least || number > most) return std::nullopt;
    return number;
}

// How many bytes follow a UTF-8 lead byte; -1 for a byte that leads nothing.
int FollowingBytes(unsigned char lead) {
    // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms and 0xF5 and above would
    // pass U+10FFFF, so they give -1 along with stray continuation bytes 0x80 to 0xBF.
    if (lead < 0x80) return 0;
    if (lead >= 0xC2 && lead < 0xE0) return 1;
    if (lead >= 0xE0 && lead < 0xF0) return 2;
    if (lead >= 0xF0 && lead < 0xF5) return 3;
    return -1;
}

// The UTF-16 length of well-formed UTF-8 without control characters.
std::optional<size_t> Utf16Length(std::string_view text) {
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};  // no overlong forms
    size_t length = 0;
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        int more = FollowingBytes(lead);
        // Refuses a sequence cut short by the end of the text: with two following bytes, at least
        // three bytes must remain from i.
        if (more < 0 || text.size() - i <= static_cast<size_t>(more)) return std::nullopt;
        // The mask keeps the lead byte's payload bits, 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes; for C3 A9 the lead gives 3 and the point becomes 3 << 6 | 0x29 = 0xE9.
        char32_t point = more ? lead & (0x3F >> more) : lead;
        for (int k = 1; k <= more; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            point = point << 6 | (next & 0x3F);
        }
        // Refuses overlong forms below each length's least value, points past U+10FFFF, UTF-16
        // surrogates, the C0 controls (tab and NUL among them) and DEL.
        if (point < kLeast[more] || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000) ||
            point < 0x20 || point == 0x7F)
            return std::nullopt;
        // Points above U+FFFF need a surrogate pair in UTF-16, so they count twice against the
        // face-name limit.
        length += point > 0xFFFF ? 2 : 1;
        i += 1 + more;
    }
    return length;
}

bool IsFontFace(std::string_view value) {
    std::optional<size_t> length = Utf16Length(value);
    // The length is counted in UTF-16 units, which is what the face-name limit counts; an empty
    // value is refused.
    return length && *length >= 1 && *length <= kMaxFontFaceLength;
}

bool IsEntryName(std::string_view name) {
    // Only letters, digits, '.', '_' and '-' are allowed, so a name cannot hold path separators or
    // spaces.
    if (name.empty() || name.size() > kMaxEntryNameSize) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-';
    });
}

template <typename Keys>
auto FindIn(const Keys& keys, std::string_view name) -> decltype(&keys[0]) {
    auto found = std::find_if(keys.begin(), keys.end(),
                              [name](const auto& key) { return key.name == name; });
    return found == keys.end() ? nullptr : &*found;
}

// One `name = value` line into the description; false when the value does
// not fit the key. Unknown keys are no business of this function.
bool Apply(std::string_view name, std::string_view value, Description& read) {
    // The tables are tried in turn; a name in none of them can only be the font key, because
    // ParseDescription calls Apply only for names IsKnown accepts.
    if (const LookKey* key = FindIn(kKeys, name)) {
        std::optional<Rgb> color = ParseColor(value);
        // On a bad colour the look keeps its value, but the false result refuses the whole
        // description anyway.
        if (color) read.look.*(key->member) = *color;
        return color.has_value();
    }
    if (const SizeKey* key = FindIn(kSizeKeys, name)) {
        std::optional<int> number = ParseNumber(value, key->least, key->most);
        if (number) read.look.*(key->member) = *number;
        return number.has_value();
    }
    if (const PictureKey* key = FindIn(kPictureKeys, name)) {
        // A picture may not name the description entry; whether the named entry exists is checked
        // later by ParseSkin, which holds the file's entries.
        if (!IsEntryName(value) || value == kDescriptionEntry) return false;
        // Only the key and the entry name are kept here; the bitmap bytes go into the look after
        // the whole description has been read.
        read.pictures.emplace_back(key, std::string(value));
        return true;
    }
    if (!IsFontFace(value)) return false;
    read.look.fontFace = value;
    return true;
}

bool IsKnown(std::string_view name) {
    return FindIn(kKeys, name) || FindIn(kSizeKeys, name) || FindIn(kPictureKeys, name) ||
           name == kFontKey;
}

// Little-endian numbers and byte runs from the front of the input.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    // Returns a view into the original bytes and advances past it; when too few bytes remain,
    // nothing is consumed.
    std::optional<std::string_view> Take(size_t size) {
        if (size > bytes_.size()) return std::nullopt;
        std::string_view taken = bytes_.substr(0, size);
        bytes_.remove_prefix(size);
        return taken;
    }
    std::optional<uint32_t> Number(size_t width) {
        std::optional<std::string_view> bytes = Take(width);
        if (!bytes) return std::nullopt;
        uint32_t value = 0;
        // Folds the bytes from last to first, so the pair 0x02 0x00 reads as 2.
        for (size_t i = width; i-- > 0;) value = value << 8 | static_cast<uint8_t>((*bytes)[i]);
        return value;
    }
    bool AtEnd() const { return bytes_.empty(); }

  private:
    std::string_view bytes_;
};

void AppendLittleEndian(std::string& out, uint32_t value, int width) {
    // The lowest byte goes first, the same order Reader::Number reads back.
    for (int i = 0; i < width; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// Exactly `size` bytes, and the stream ends where the input does.
std::optional<std::string> Inflate(std::string_view packed, size_t size) {
    std::string out(size + 1, '\0');  // one more, so that longer data shows
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int status = inflate(&z, Z_FINISH);
    // Whole only when the stream reached its end, used every input byte and produced exactly size
    // bytes; a longer stream either fills the spare byte and fails the count or never reaches its
    // end.
    bool whole = status == Z_STREAM_END && z.avail_in == 0 && z.total_out == size;
    // Runs on every path after a successful init, so zlib's state is released before the verdict
    // is returned.
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    out.resize(size);
    return out;
}

std::string Deflate(std::string_view bytes) {
    // compressBound is the largest output compress2 can produce; packedSize is then shrunk to the
    // real length.
    uLongf packedSize = compressBound(static_cast<uLong>(bytes.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
              Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    return packed;
}

// The entries in file order; each limit is checked before inflating.
std::optional<std::vector<SkinEntry>> ReadEntries(std::string_view bytes) {
    Reader reader(bytes);
    // Both comparisons are against optionals, so a file too short for the magic or the version
    // compares unequal and is refused.
    if (reader.Take(kSkinMagic.size()) != kSkinMagic || reader.Number(2) != kSkinVersion)
        return std::nullopt;
    std::optional<uint32_t> count = reader.Number(2);
    // One description plus at most kMaxPictures pictures; zero entries is refused because the
    // description is required.
    if (!count || *count < 1 || *count > 1 + kMaxPictures) return std::nullopt;
    std::vector<SkinEntry> entries;
    size_t picturesSize = 0;
    // Views into the input bytes, valid for this call; a failed insert means a repeated name.
    std::set<std::string_view> names;
    for (uint32_t i = 0; i < *count; ++i) {
        std::optional<uint32_t> nameSize = reader.Number(1);
        // The length is one byte, so a name is at most 255 bytes before IsEntryName applies its
        // tighter limit.
        std::optional<std::string_view> name = nameSize ? reader.Take(*nameSize) : std::nullopt;
        if (!name || !IsEntryName(*name) || !names.insert(*name).second) return std::nullopt;
        // If size cannot be read, fewer than four bytes remain, so packedSize fails too and the
        // check below returns before size is used.
        std::optional<uint32_t> size = reader.Number(4), packedSize = reader.Number(4);
        std::optional<std::string_view> packed =
            packedSize ? reader.Take(*packedSize) : std::nullopt;
        if (!packed) return std::nullopt;
        // The description comes first and only first: entry 0 must be skin.txt, and no later entry
        // may be.
        if ((i == 0) != (*name == kDescriptionEntry)) return std::nullopt;
        // Subtracting from the limit instead of adding to the total keeps the sum from
        // overflowing; with 3 MiB of pictures already counted, the next may declare at most 1 MiB.
        if (i == 0 ? *size > kMaxDescriptionSize : *size > kMaxPicturesSize - picturesSize)
            return std::nullopt;
        if (i > 0) picturesSize += *size;
        // The declared size is checked first, so Inflate, which allocates size + 1 bytes, never
        // allocates beyond the limits.
        std::optional<std::string> unpacked = Inflate(*packed, *size);
        if (!unpacked || (i > 0 && !IsSkinPicture(*unpacked))) return std::nullopt;
        entries.push_back({std::string(*name), std::move(*unpacked)});
    }
    // Bytes after the last entry refuse the file.
    if (!reader.AtEnd()) return std::nullopt;
    return entries;
}

double Channel(unsigned value) {
    double c = value / 255.0;
    // sRGB decoding to linear light: 255 gives 1.0, and values up to 0.04045 use the linear
    // segment.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb color) {
    // Rec. 709 weights on the linear channels, so white gives 1 and black 0.
    return 0.2126 * Channel(RedOf(color)) + 0.7152 * Channel(GreenOf(color)) +
           0.0722 * Channel(BlueOf(color));
}

}  // namespace

std::span<const LookKey> LookKeys() {
    return kKeys;
}

std::span<const SizeKey> SizeKeys() {
    return kSizeKeys;
}

std::span<const PictureKey> PictureKeys() {
    return kPictureKeys;
}

std::optional<Description> ParseDescription(std::string_view text, UnknownKeys unknown) {
    Description read;
    std::set<std::string_view> seen;
    while (!text.empty()) {
        // A last line without a newline runs to the end of the text, and remove_prefix then takes
        // everything, ending the loop.
        size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        // Comments are recognised after trimming, so an indented '#' line is still one; a '#'
        // later in the line belongs to the value, as in a colour.
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        size_t equals = line.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        std::string_view name = Trimmed(line.substr(0, equals));
        std::string_view value = Trimmed(line.substr(equals + 1));
        // A line such as "= #FFFFFF" with no name refuses the description.
        if (name.empty()) return std::nullopt;
        // Unknown keys are skipped before the duplicate check, so with Ignore one may repeat
        // freely.
        if (!IsKnown(name)) {
            if (unknown == UnknownKeys::Refuse) return std::nullopt;
            continue;
        }
        // seen holds views into the text, which lives through the loop; a second use of a known
        // key, or a value Apply refuses, refuses everything.
        if (!seen.insert(name).second || !Apply(name, value, read)) return std::nullopt;
    }
    return read;
}

std::string DescribeLook(const Look& look) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const LookKey& key : kKeys) {
        Rgb color = look.*(key.member);
        text.append(key.name).append(" = #");
        // Six uppercase hex digits from the highest nibble down: 0x245A9E is written as "#245A9E".
        for (int shift = 20; shift >= 0; shift -= 4) text.push_back(kDigits[color >> shift & 0xF]);
        text.push_back('\n');
    }
    // The font line appears only for a non-empty face, since empty means the system's message
    // font.
    if (!look.fontFace.empty()) text.append(kFontKey).append(" = ").append(look.fontFace) += '\n';
    for (const SizeKey& key : kSizeKeys) {
        // Zero is the built-in "fit the text", which no description can say.
        if (int size = look.*(key.member))
            text.append(key.name).append(" = ").append(std::to_string(size)) += '\n';
    }
    for (const PictureKey& key : kPictureKeys) {
        // The line names the entry "<key>.bmp" that WriteLook stores, not the bitmap bytes the
        // look holds.
        if (!(look.*(key.member)).empty())
            text.append(key.name).append(" = ").append(key.name).append(".bmp\n");
    }
    return text;
}

bool IsSkinPicture(std::string_view bytes) {
    std::optional<BmpShape> shape = BmpShapeOf(bytes);
    // Requires an info header of at least 40 bytes, 24 or 32 bits per pixel, compression 0 and
    // both sides within kMaxPictureSide.
    return shape && shape->headerSize >= 40 && (shape->bits == 24 || shape->bits == 32) &&
           shape->compression == 0 && shape->width <= kMaxPictureSide &&
           shape->height <= kMaxPictureSide;
}

std::optional<Look> ParseSkin(std::string_view bytes) {
    std::optional<std::vector<SkinEntry>> entries = ReadEntries(bytes);
    if (!entries) return std::nullopt;
    // ReadEntries guarantees at least one entry with the description first, so front() exists;
    // unknown keys are ignored here by default.
    std::optional<Description> read = ParseDescription(entries->front().bytes);
    if (!read) return std::nullopt;
    for (const auto& [key, name] : read->pictures) {
        // Only entries after the description are searched; two keys may name the same entry, and
        // each then gets its bytes.
        auto entry = std::find_if(entries->begin() + 1, entries->end(),
                                  [&name](const SkinEntry& e) { return e.name == name; });
        if (entry == entries->end()) return std::nullopt;
        // The look's picture member receives the bitmap file's bytes in place of the entry name.
        read->look.*(key->member) = entry->bytes;
    }
    return read->look;
}

std::string WriteSkin(std::string_view description, std::span<const SkinEntry> pictures) {
    std::string out(kSkinMagic);
    AppendLittleEndian(out, kSkinVersion, 2);
    // The count takes two bytes and each name length one, the widths ReadEntries reads; the
    // description is always entry 0.
    AppendLittleEndian(out, static_cast<uint32_t>(1 + pictures.size()), 2);
    auto append = [&out](std::string_view name, std::string_view bytes) {
        std::string packed = Deflate(bytes);
        AppendLittleEndian(out, static_cast<uint32_t>(name.size()), 1);
        out.append(name);
        AppendLittleEndian(out, static_cast<uint32_t>(bytes.size()), 4);
        AppendLittleEndian(out, static_cast<uint32_t>(packed.size()), 4);
        out.append(packed);
    };
    append(kDescriptionEntry, description);
    for (const SkinEntry& picture : pictures) append(picture.name, picture.bytes);
    return out;
}

std::string WriteLook(const Look& look) {
    std::vector<SkinEntry> pictures;
    for (const PictureKey& key : kPictureKeys) {
        const std::string& bytes = look.*(key.member);
        // Only pictures the look holds are stored, under the names DescribeLook gives their keys,
        // so the description's picture lines find their entries.
        if (!bytes.empty()) pictures.push_back({std::string(key.name) + ".bmp", bytes});
    }
    return WriteSkin(DescribeLook(look), pictures);
}

double ContrastRatio(Rgb a, Rgb b) {
    double first = Luminance(a), second = Luminance(b);
    // Adding 0.05 to both keeps the ratio finite: white on black gives 1.05 / 0.05 = 21, and equal
    // colours give 1.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

}  // namespace wq::skin
