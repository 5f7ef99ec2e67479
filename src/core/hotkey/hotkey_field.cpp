/*
 * Converts between the hotkey control's 16-bit value and HotKeyCombination. Each of the three
 * field modifier flags maps to its RegisterHotKey flag through kFlags. The extended-key flag is
 * set when writing, for keys listed in kExtendedKeys, and ignored when reading.
 */
#include "core/hotkey/hotkey_field.h"

#include <algorithm>
#include <array>

namespace wq {
namespace {

struct FlagPair {
    uint8_t field;
    uint16_t modifier;
};

constexpr std::array<FlagPair, 3> kFlags{{
    {kFieldShift, kModShift},
    {kFieldControl, kModControl},
    {kFieldAlt, kModAlt},
}};

constexpr std::array<uint16_t, 13> kExtendedKeys{
    vk::kPrior, vk::kNext,   vk::kEnd,    vk::kHome,   vk::kLeft,    vk::kUp,   vk::kRight,
    vk::kDown,  vk::kInsert, vk::kDelete, vk::kDivide, vk::kNumLock, vk::kApps,
};

}  // namespace

HotKeyCombination CombinationOfField(uint16_t fieldValue) {
    // For example, 0x0641 gives key 0x41 ('A') and flags 0x06 (Control and Alt), which become
    // modifiers 2 | 1 = 3.
    auto key = static_cast<uint16_t>(fieldValue & 0xFF);
    auto flags = static_cast<uint8_t>(fieldValue >> 8);
    uint16_t modifiers = 0;
    for (const FlagPair& flag : kFlags)
        if (flags & flag.field) modifiers |= flag.modifier;
    // Shift+A (0x0141) comes out as Alt+A with modifiers 1: Shift is replaced, not kept.
    if (key != 0 && (modifiers == 0 || modifiers == kModShift)) modifiers = kModAlt;
    return {key, modifiers};
}

uint16_t FieldValueOf(HotKeyCombination combination) {
    uint8_t flags = 0;
    for (const FlagPair& flag : kFlags)
        if (combination.Modifiers & flag.modifier) flags |= flag.field;
    bool extended = std::find(kExtendedKeys.begin(), kExtendedKeys.end(), combination.Key) !=
                    kExtendedKeys.end();
    if (extended) flags |= kFieldExtended;
    // Only the key's low byte fits; the flags go in the high byte, so Ctrl+Left gives (0x02 |
    // 0x08) << 8 | 0x25 = 0x0A25.
    return static_cast<uint16_t>((flags << 8) | (combination.Key & 0xFF));
}

}  // namespace wq
