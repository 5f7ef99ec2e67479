#include "core/skin/skin_file.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>

namespace wq::skin {
namespace {

constexpr size_t kHeaderSize = 12;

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

std::string_view Trimmed(std::string_view s) {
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
    if (value.size() != 7 || value[0] != '#') return std::nullopt;
    Rgb color = 0;
    for (char c : value.substr(1)) {
        int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        color = color << 4 | static_cast<Rgb>(digit);
    }
    return color;
}

const LookKey* FindKey(std::string_view name) {
    auto found = std::find_if(kKeys.begin(), kKeys.end(),
                              [name](const LookKey& key) { return key.name == name; });
    return found == kKeys.end() ? nullptr : &*found;
}

uint32_t ReadLittleEndian(std::string_view bytes) {
    uint32_t value = 0;
    for (size_t i = bytes.size(); i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[i]);
    return value;
}

void AppendLittleEndian(std::string& out, uint32_t value, int width) {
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
    bool whole = status == Z_STREAM_END && z.avail_in == 0 && z.total_out == size;
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    out.resize(size);
    return out;
}

double Channel(unsigned value) {
    double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb color) {
    return 0.2126 * Channel(RedOf(color)) + 0.7152 * Channel(GreenOf(color)) +
           0.0722 * Channel(BlueOf(color));
}

}  // namespace

std::span<const LookKey> LookKeys() {
    return kKeys;
}

std::optional<Look> ParseDescription(std::string_view text, UnknownKeys unknown) {
    Look look = BuiltInLook();
    std::set<std::string_view> seen;
    while (!text.empty()) {
        size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        size_t equals = line.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        std::string_view name = Trimmed(line.substr(0, equals));
        std::optional<Rgb> color = ParseColor(Trimmed(line.substr(equals + 1)));
        if (name.empty() || !color) return std::nullopt;
        const LookKey* key = FindKey(name);
        if (!key) {
            if (unknown == UnknownKeys::Refuse) return std::nullopt;
            continue;
        }
        if (!seen.insert(key->name).second) return std::nullopt;
        look.*(key->member) = *color;
    }
    return look;
}

std::string DescribeLook(const Look& look) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const LookKey& key : kKeys) {
        Rgb color = look.*(key.member);
        text.append(key.name).append(" = #");
        for (int shift = 20; shift >= 0; shift -= 4) text.push_back(kDigits[color >> shift & 0xF]);
        text.push_back('\n');
    }
    return text;
}

std::optional<Look> ParseSkin(std::string_view bytes) {
    if (bytes.size() < kHeaderSize || bytes.substr(0, kSkinMagic.size()) != kSkinMagic)
        return std::nullopt;
    if (ReadLittleEndian(bytes.substr(6, 2)) != kSkinVersion) return std::nullopt;
    uint32_t size = ReadLittleEndian(bytes.substr(8, 4));
    if (size > kMaxDescriptionSize) return std::nullopt;
    std::optional<std::string> text = Inflate(bytes.substr(kHeaderSize), size);
    if (!text) return std::nullopt;
    return ParseDescription(*text);
}

std::string WriteSkin(std::string_view description) {
    uLongf packedSize = compressBound(static_cast<uLong>(description.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(description.data()),
              static_cast<uLong>(description.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    std::string out(kSkinMagic);
    AppendLittleEndian(out, kSkinVersion, 2);
    AppendLittleEndian(out, static_cast<uint32_t>(description.size()), 4);
    return out + packed;
}

double ContrastRatio(Rgb a, Rgb b) {
    double first = Luminance(a), second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

}  // namespace wq::skin
