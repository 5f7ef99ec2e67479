/*
 * Tests conversion between the system hotkey field's value, with flags in the high byte and the
 * key in the low byte, and the combinations and texts stored for hotkeys.
 */
#include "core/hotkey/hotkey_field.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

uint16_t Field(uint8_t flags, uint16_t key) {
    return static_cast<uint16_t>((flags << 8) | key);
}

// The field's flags are not RegisterHotKey's: Shift and Alt trade places.
TEST(HotKeyFieldTest, FieldValuesBecomeCombinationsWithAltForAKeyAloneOrWithShiftAlone) {
    // A key alone, or with Shift alone, becomes Alt plus the key. The extended flag is dropped,
    // and a zero key keeps its modifiers but has no text.
    struct Case {
        uint16_t field;
        HotKeyCombination combination;
        const char* text;
    } cases[] = {
        {Field(kFieldAlt, 'A'), {'A', kModAlt}, "Alt+A"},
        {Field(kFieldControl | kFieldAlt, vk::kF1 + 4),
         {vk::kF1 + 4, kModControl | kModAlt},
         "Ctrl+Alt+F5"},
        {Field(kFieldShift | kFieldControl, 'K'), {'K', kModShift | kModControl}, "Shift+Ctrl+K"},
        {Field(0, 'Q'), {'Q', kModAlt}, "Alt+Q"},
        {Field(kFieldShift, 'Q'), {'Q', kModAlt}, "Alt+Q"},
        {Field(kFieldShift | kFieldAlt, 'Q'), {'Q', kModShift | kModAlt}, "Shift+Alt+Q"},
        {Field(kFieldExtended | kFieldControl, vk::kHome), {vk::kHome, kModControl}, "Ctrl+Home"},
        {Field(kFieldControl, 0), {0, kModControl}, ""},
        {0, {0, 0}, ""},
    };
    for (const Case& c : cases) {
        HotKeyCombination combination = CombinationOfField(c.field);
        EXPECT_EQ(combination, c.combination) << c.text;
        EXPECT_EQ(HotKeyText(combination), std::wstring(c.text, c.text + strlen(c.text)));
    }
}

TEST(HotKeyFieldTest, StoredCombinationsShowInTheFieldAndComeBackUnchanged) {
    for (const wchar_t* text : {L"Alt+A", L"Shift+Ctrl+F11", L"Ctrl+Alt+Page Down", L"Alt+Num /",
                                L"Shift+Alt+Left", L"Ctrl+Num 5"}) {
        // Each stored text goes to a field value and back, and both the combination and its text
        // come back unchanged.
        std::optional<HotKeyCombination> stored = ParseHotKeyText(text);
        ASSERT_TRUE(stored);
        uint16_t field = FieldValueOf(*stored);
        EXPECT_EQ(CombinationOfField(field), *stored);
        EXPECT_EQ(HotKeyText(CombinationOfField(field)), text);
    }
    // Keys of the extended block carry the flag; the field names them by it.
    EXPECT_EQ(FieldValueOf({vk::kNext, kModControl}) >> 8, kFieldControl | kFieldExtended);
    EXPECT_EQ(FieldValueOf({vk::kNumpad0 + 5, kModControl}) >> 8, kFieldControl);
}

}  // namespace
}  // namespace wq
