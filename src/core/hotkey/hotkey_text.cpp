/*
 * Maps shortcut text to and from HotKeyCombination through one table of key names that HotKeyNames
 * builds on first use. Parsing strips modifier prefixes in any order and matches the rest against
 * the table, ignoring case. Writing takes the first canonical name of the key and puts the
 * modifiers before it in kModifiers order. Alternative names are accepted when reading but never
 * written.
 */
#include "core/hotkey/hotkey_text.h"

#include <array>

#include "core/text/unicode.h"

namespace wq {
namespace {

struct Modifier {
    std::wstring_view prefix;
    uint16_t flag;
};

// The order of writing.
constexpr std::array<Modifier, 3> kModifiers{{
    {L"Shift+", kModShift},
    {L"Ctrl+", kModControl},
    {L"Alt+", kModAlt},
}};

struct NamedKey {
    const wchar_t* canonical;
    uint16_t key;
    const wchar_t* alternative;  // nullptr when there is none
};

// Canonical names are those the system's hotkey control shows on a US layout
// (GetKeyNameText); alternatives are the short forms found in older files.
constexpr NamedKey kNamedKeys[] = {
    {L"Backspace", vk::kBack, L"BkSp"},
    {L"Tab", vk::kTab, nullptr},
    {L"Enter", vk::kReturn, L"Return"},
    {L"Pause", vk::kPause, nullptr},
    {L"Caps Lock", vk::kCapital, nullptr},
    {L"Esc", vk::kEscape, L"Escape"},
    {L"Space", vk::kSpace, nullptr},
    {L"Page Up", vk::kPrior, L"PgUp"},
    {L"Page Down", vk::kNext, L"PgDn"},
    {L"End", vk::kEnd, nullptr},
    {L"Home", vk::kHome, nullptr},
    {L"Left", vk::kLeft, nullptr},
    {L"Up", vk::kUp, nullptr},
    {L"Right", vk::kRight, nullptr},
    {L"Down", vk::kDown, nullptr},
    {L"Prnt Scrn", vk::kSnapshot, L"Print Screen"},
    {L"Insert", vk::kInsert, L"Ins"},
    {L"Delete", vk::kDelete, L"Del"},
    {L"Application", vk::kApps, nullptr},
    {L"Num *", vk::kMultiply, nullptr},
    {L"Num +", vk::kAdd, nullptr},
    {L"Num -", vk::kSubtract, nullptr},
    {L"Num Del", vk::kDecimal, L"Num ."},
    {L"Num /", vk::kDivide, nullptr},
    {L"Num Lock", vk::kNumLock, nullptr},
    {L"Scroll Lock", vk::kScroll, nullptr},
    {L";", vk::kOem1, nullptr},
    {L"=", vk::kOemPlus, nullptr},
    {L",", vk::kOemComma, nullptr},
    {L"-", vk::kOemMinus, nullptr},
    {L".", vk::kOemPeriod, nullptr},
    {L"/", vk::kOem2, nullptr},
    {L"`", vk::kOem3, nullptr},
    {L"[", vk::kOem4, nullptr},
    {L"\\", vk::kOem5, nullptr},
    {L"]", vk::kOem6, nullptr},
    {L"'", vk::kOem7, nullptr},
};

// Keys named by one character each, e.g. "A".."Z" or "Num 0".."Num 9".
void AddCharacterKeys(std::vector<HotKeyName>& names, std::wstring_view prefix, wchar_t first,
                      wchar_t last, uint16_t firstKey) {
    for (wchar_t c = first; c <= last; ++c) {
        // Each key code is firstKey plus the character's distance from first; for example, "Num 7"
        // is 0x60 + 7 = 0x67.
        names.push_back(
            {std::wstring(prefix) + c, static_cast<uint16_t>(firstKey + (c - first)), true});
    }
}

std::vector<HotKeyName> BuildNames() {
    std::vector<HotKeyName> names;
    AddCharacterKeys(names, L"", L'A', L'Z', vk::kA);
    AddCharacterKeys(names, L"", L'0', L'9', vk::k0);
    AddCharacterKeys(names, L"Num ", L'0', L'9', vk::kNumpad0);
    for (int n = 1; n <= 24; ++n) {
        // The codes run consecutively from F1, so F24 is 0x70 + 23 = 0x87.
        names.push_back({L"F" + std::to_wstring(n), static_cast<uint16_t>(vk::kF1 + n - 1), true});
    }
    for (const NamedKey& named : kNamedKeys) {
        names.push_back({named.canonical, named.key, true});
        // An alternative follows its canonical name and is marked non-canonical, so HotKeyText
        // never picks it.
        if (named.alternative) names.push_back({named.alternative, named.key, false});
    }
    return names;
}

std::optional<uint16_t> KeyOfName(std::wstring_view name) {
    for (const HotKeyName& known : HotKeyNames()) {
        // A linear scan in which the first equal name wins.
        if (EqualsNoCase(known.Text, name)) return known.Key;
    }
    return std::nullopt;
}

// Removes one modifier prefix from the front of `text`; 0 when there is none.
uint16_t TakeModifier(std::wstring_view& text) {
    for (const Modifier& modifier : kModifiers) {
        // The prefix is taken only when something follows it, so "Ctrl+" alone keeps its text,
        // finds no key name and yields no shortcut.
        if (text.size() > modifier.prefix.size() &&
            EqualsNoCase(text.substr(0, modifier.prefix.size()), modifier.prefix)) {
            text.remove_prefix(modifier.prefix.size());
            return modifier.flag;
        }
    }
    return 0;
}

}  // namespace

const std::vector<HotKeyName>& HotKeyNames() {
    // Built once on first call; initialisation of a function-local static is thread-safe in C++11
    // and later.
    static const std::vector<HotKeyName> names = BuildNames();
    return names;
}

std::optional<HotKeyCombination> ParseHotKeyText(std::wstring_view text) {
    text = TrimBlanks(text);
    HotKeyCombination combination;
    // Prefixes are taken until none is left, so "alt+ctrl+Z" gives Alt, then Ctrl, modifiers 3 and
    // key 'Z'. A repeated modifier such as "Ctrl+Ctrl+A" is rejected.
    while (uint16_t flag = TakeModifier(text)) {
        if (combination.Modifiers & flag) return std::nullopt;
        combination.Modifiers |= flag;
    }
    std::optional<uint16_t> key = KeyOfName(text);
    // Modifiers without a known key name give no shortcut.
    if (!key) return std::nullopt;
    combination.Key = *key;
    return combination;
}

std::wstring HotKeyText(HotKeyCombination combination) {
    for (const HotKeyName& known : HotKeyNames()) {
        if (!known.Canonical || known.Key != combination.Key) continue;
        std::wstring text;
        for (const Modifier& modifier : kModifiers) {
            if (combination.Modifiers & modifier.flag) text += modifier.prefix;
        }
        // Modifiers follow kModifiers order, so {kA, 3} is written "Ctrl+Alt+A" whatever order it
        // was parsed in.
        return text + known.Text;
    }
    // A key with no canonical entry, such as 0, yields empty text.
    return {};
}

}  // namespace wq
