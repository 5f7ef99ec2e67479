// Shortcut text as stored in [HOTKEY]: "Shift+", "Ctrl+", "Alt+" (each when
// present, in this order) and a key name, e.g. "Ctrl+Alt+Z".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wq {

// Virtual-key codes of Windows, for the keys a shortcut may use.
namespace vk {
inline constexpr uint16_t kBack = 0x08;
inline constexpr uint16_t kTab = 0x09;
inline constexpr uint16_t kReturn = 0x0D;
inline constexpr uint16_t kPause = 0x13;
inline constexpr uint16_t kCapital = 0x14;
inline constexpr uint16_t kEscape = 0x1B;
inline constexpr uint16_t kSpace = 0x20;
inline constexpr uint16_t kPrior = 0x21;
inline constexpr uint16_t kNext = 0x22;
inline constexpr uint16_t kEnd = 0x23;
inline constexpr uint16_t kHome = 0x24;
inline constexpr uint16_t kLeft = 0x25;
inline constexpr uint16_t kUp = 0x26;
inline constexpr uint16_t kRight = 0x27;
inline constexpr uint16_t kDown = 0x28;
inline constexpr uint16_t kSnapshot = 0x2C;
inline constexpr uint16_t kInsert = 0x2D;
inline constexpr uint16_t kDelete = 0x2E;
inline constexpr uint16_t k0 = 0x30;  // '0'..'9' follow
inline constexpr uint16_t kA = 0x41;  // 'A'..'Z' follow
inline constexpr uint16_t kApps = 0x5D;
inline constexpr uint16_t kNumpad0 = 0x60;  // kNumpad0..9 follow
inline constexpr uint16_t kMultiply = 0x6A;
inline constexpr uint16_t kAdd = 0x6B;
inline constexpr uint16_t kSubtract = 0x6D;
inline constexpr uint16_t kDecimal = 0x6E;
inline constexpr uint16_t kDivide = 0x6F;
inline constexpr uint16_t kF1 = 0x70;  // F1..F24 follow
inline constexpr uint16_t kNumLock = 0x90;
inline constexpr uint16_t kScroll = 0x91;
inline constexpr uint16_t kOem1 = 0xBA;     // ;
inline constexpr uint16_t kOemPlus = 0xBB;  // =
inline constexpr uint16_t kOemComma = 0xBC;
inline constexpr uint16_t kOemMinus = 0xBD;
inline constexpr uint16_t kOemPeriod = 0xBE;
inline constexpr uint16_t kOem2 = 0xBF;  // /
inline constexpr uint16_t kOem3 = 0xC0;  // `
inline constexpr uint16_t kOem4 = 0xDB;  // [
inline constexpr uint16_t kOem5 = 0xDC;  // backslash
inline constexpr uint16_t kOem6 = 0xDD;  // ]
inline constexpr uint16_t kOem7 = 0xDE;  // '
}  // namespace vk

// Modifier flags with the values of RegisterHotKey's MOD_ALT, MOD_CONTROL, MOD_SHIFT.
inline constexpr uint16_t kModAlt = 1;
inline constexpr uint16_t kModControl = 2;
inline constexpr uint16_t kModShift = 4;

struct HotKeyCombination {
    uint16_t Key = 0;
    uint16_t Modifiers = 0;
    bool operator==(const HotKeyCombination&) const = default;
};

// One name a key is known by. The canonical name is the one written; the
// others are accepted when reading.
struct HotKeyName {
    std::wstring Text;
    uint16_t Key;
    bool Canonical;
};

// Every name the parser accepts, canonical names first for each key.
const std::vector<HotKeyName>& HotKeyNames();

// Names and modifier words are matched without regard to case, and the
// modifiers may come in any order; empty when the text names no shortcut.
std::optional<HotKeyCombination> ParseHotKeyText(std::wstring_view text);

// The canonical text; empty when the key has no name.
std::wstring HotKeyText(HotKeyCombination combination);

}  // namespace wq
