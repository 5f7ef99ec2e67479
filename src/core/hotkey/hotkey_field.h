// The value of the system's hotkey control (HOTKEY_CLASS): the virtual key in
// the low byte and the control's own modifier flags in the high byte, which
// differ from RegisterHotKey's.
#pragma once

#include <cstdint>

#include "core/hotkey/hotkey_text.h"

namespace wq {

// HOTKEYF_SHIFT, HOTKEYF_CONTROL, HOTKEYF_ALT and HOTKEYF_EXT of commctrl.h.
inline constexpr uint8_t kFieldShift = 0x01;
inline constexpr uint8_t kFieldControl = 0x02;
inline constexpr uint8_t kFieldAlt = 0x04;
inline constexpr uint8_t kFieldExtended = 0x08;

// The combination the field holds. The field's rules turn a key alone or with
// Shift alone into Alt + key; a value typed in by other means gets the same.
// Key 0 (modifiers without a key, or an empty field) stays 0.
HotKeyCombination CombinationOfField(uint16_t fieldValue);

// The field's value for a combination; keys of the extended block (arrows,
// the editing keys, Num /) carry the extended flag, so the field names them
// as the keyboard does.
uint16_t FieldValueOf(HotKeyCombination combination);

}  // namespace wq
