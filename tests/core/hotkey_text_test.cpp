/*
 * Checks the two-way conversion between shortcut text such as "Ctrl+Alt+Z" and a HotKeyCombination
 * of key code and modifier bits. ParseHotKeyText gives an optional combination, HotKeyText writes
 * text back, and HotKeyNames lists every name the parser knows, each flagged canonical or not. The
 * tests cover round trips over the whole table, uniqueness of names, exact codes for sample texts,
 * and refusal of malformed texts.
 */
#include "core/hotkey/hotkey_text.h"
#include "core/text/unicode.h"

#include <gtest/gtest.h>

#include <set>

namespace wq {
namespace {

// All eight subsets of the three modifier bits, from none to Shift+Ctrl+Alt, so that each name is
// tried under every one.
constexpr uint16_t kAllModifierSets[] = {0,
                                         kModAlt,
                                         kModControl,
                                         kModControl | kModAlt,
                                         kModShift,
                                         kModShift | kModAlt,
                                         kModShift | kModControl,
                                         kModShift | kModControl | kModAlt};

// Every name the parser knows, under every set of modifiers: the text written
// for the combination parses back to the same combination.
TEST(HotKeyTextTest, EveryKnownKeyRoundTrips) {
    // A floor on the table's size, so that an empty or cut-down table cannot let the loops below
    // pass without checking anything.
    ASSERT_GT(HotKeyNames().size(), 100u);
    for (const HotKeyName& name : HotKeyNames()) {
        for (uint16_t modifiers : kAllModifierSets) {
            // Prefixes go in Shift, Ctrl, Alt order, the order HotKeyText writes in, so a
            // canonical name's written text must equal this input exactly.
            std::wstring prefixes;
            if (modifiers & kModShift) prefixes += L"Shift+";
            if (modifiers & kModControl) prefixes += L"Ctrl+";
            if (modifiers & kModAlt) prefixes += L"Alt+";

            std::optional<HotKeyCombination> read = ParseHotKeyText(prefixes + name.Text);
            ASSERT_TRUE(read) << name.Text;
            EXPECT_EQ(*read, (HotKeyCombination{name.Key, modifiers})) << name.Text;

            std::wstring written = HotKeyText(*read);
            ASSERT_FALSE(written.empty()) << name.Text;
            // Aliases such as "PgUp" are written in their canonical spelling ("Page Up"), so for
            // them only the reparse must match, not the text.
            EXPECT_EQ(ParseHotKeyText(written), read) << written;
            if (name.Canonical) {
                EXPECT_EQ(written, prefixes + name.Text);
            }
        }
    }
}

TEST(HotKeyTextTest, EachKeyHasExactlyOneCanonicalNameAndNoNameIsShared) {
    std::set<uint16_t> canonicalKeys;
    std::set<std::wstring> folded;
    for (const HotKeyName& name : HotKeyNames()) {
        if (name.Canonical) {
            EXPECT_TRUE(canonicalKeys.insert(name.Key).second) << name.Text;
        }
        // Names are compared case-folded because parsing ignores case, so two names differing only
        // in case would clash.
        EXPECT_TRUE(folded.insert(FoldCaseCopy(name.Text)).second) << name.Text;
    }
    // Every key that any name reaches must also have a canonical one.
    for (const HotKeyName& name : HotKeyNames()) EXPECT_TRUE(canonicalKeys.count(name.Key));
}

TEST(HotKeyTextTest, KnownTextsGiveTheirCodes) {
    struct Case {
        const wchar_t* text;
        HotKeyCombination expected;
    };
    // Parsing accepts modifiers in any order, any letter case and surrounding blanks, and it keeps
    // names that themselves hold a blank or a plus, such as "Num +".
    const Case cases[] = {
        {L"Ctrl+Alt+Z", {'Z', kModControl | kModAlt}},
        {L"Shift+Ctrl+Alt+F12", {0x7B, kModShift | kModControl | kModAlt}},
        {L"F24", {0x87, 0}},
        {L"Ctrl+Num +", {vk::kAdd, kModControl}},
        {L"Alt+Num 7", {0x67, kModAlt}},
        {L"Ctrl+PgUp", {vk::kPrior, kModControl}},
        {L"Ctrl+Page Down", {vk::kNext, kModControl}},
        {L"Alt+Ins", {vk::kInsert, kModAlt}},
        {L"Alt+Del", {vk::kDelete, kModAlt}},
        {L"Shift+\\", {vk::kOem5, kModShift}},
        {L"Ctrl+-", {vk::kOemMinus, kModControl}},
        {L"Ctrl+=", {vk::kOemPlus, kModControl}},
        {L"Ctrl+'", {vk::kOem7, kModControl}},
        {L"Ctrl+Alt+Space", {vk::kSpace, kModControl | kModAlt}},
        {L"ctrl+alt+z", {'Z', kModControl | kModAlt}},
        {L"Alt+Shift+1", {'1', kModShift | kModAlt}},
        {L" Ctrl+Q ", {'Q', kModControl}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseHotKeyText(c.text), c.expected) << c.text;
    }
    // Writing uses the canonical name and the Shift, Ctrl, Alt order, whatever order the text was
    // parsed in.
    EXPECT_EQ(HotKeyText({'Z', kModControl | kModAlt}), L"Ctrl+Alt+Z");
    EXPECT_EQ(HotKeyText({'1', kModShift | kModAlt}), L"Shift+Alt+1");
    EXPECT_EQ(HotKeyText({vk::kPrior, kModControl}), L"Ctrl+Page Up");
    EXPECT_EQ(HotKeyText({vk::kDecimal, 0}), L"Num Del");
}

TEST(HotKeyTextTest, TextsThatNameNoShortcutAreRefused) {
    const wchar_t* texts[] = {L"",        L"Ctrl+",          L"Ctrl+Alt", L"Ctrl+Ctrl+Z",
                              L"Ctrl+ZZ", L"Win+Z",          L"Ctrl+F25", L"Ctrl+F0",
                              L"+",       L"Ctrl+Alt+Shift", L"Ctrl Z",   L"Ctrl+Num 10"};
    for (const wchar_t* text : texts) EXPECT_FALSE(ParseHotKeyText(text)) << text;
    // Codes without a written name, here 0 and 0xFF, give empty text rather than a bare modifier
    // prefix.
    EXPECT_EQ(HotKeyText({0, kModControl}), L"");
    EXPECT_EQ(HotKeyText({0xFF, kModControl}), L"");
}

}  // namespace
}  // namespace wq
