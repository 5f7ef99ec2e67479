/*
 * Registers global hotkeys whose identifiers come from global atoms. The atom named after the
 * hotkey gives the identifier, RegisterHotKey binds it to the window, and the slot records the
 * combination so that a later WM_HOTKEY can be matched. Unregistering undoes both steps from the
 * identifier alone.
 */
#include "platform/hotkeys.h"

#include <optional>

#include "core/config/config_keys.h"
#include "core/hotkey/hotkey_text.h"
#include "core/ini/my_ini.h"
#include "platform/process.h"

namespace wq {

// The parsed modifiers go to RegisterHotKey unchanged, so their values must equal the system's.
static_assert(kModAlt == MOD_ALT && kModControl == MOD_CONTROL && kModShift == MOD_SHIFT);

namespace {

// Global atoms lie in 0xC000..0xFFFF; the identifier is the atom less 0xC000.
constexpr int kAtomBase = 0xC000;
// 0xFFFF - 0xC000: the highest identifier an atom can give.
constexpr int kLastId = 0x3FFF;

std::wstring ConfiguredShortcut(const std::wstring& configFile, const std::wstring& hotKeyName) {
    TMyIni ini(configFile);
    return ini.ReadString(config::kHotkey, hotKeyName);
}

}  // namespace

bool RegisterHotKeyByName(HWND window, const std::wstring& shortcutText, THotKeySlot& slot,
                          const std::wstring& hotKeyName) {
    // Cleared first, so every failure below leaves the slot empty.
    slot = THotKeySlot{};
    std::optional<HotKeyCombination> combination = ParseHotKeyText(shortcutText);
    if (!combination) return false;
    ATOM atom = GlobalAddAtomW(hotKeyName.c_str());
    if (atom == 0) return false;
    // Atom 0xC012 gives identifier 0x12.
    int id = atom - kAtomBase;
    if (!RegisterHotKey(window, id, combination->Modifiers, combination->Key)) {
        GlobalDeleteAtom(atom);
        return false;
    }
    slot = {id, combination->Key, combination->Modifiers};
    return true;
}

bool UnregisterHotKeyById(HWND window, int id) {
    if (id < 0 || id > kLastId) return false;
    bool unregistered = UnregisterHotKey(window, id);
    // The atom is released even when the system held no such hotkey.
    GlobalDeleteAtom(static_cast<ATOM>(id + kAtomBase));
    return unregistered;
}

bool RegisterConfiguredHotKey(HWND window, const std::wstring& configFile,
                              const std::wstring& hotKeyName, THotKeySlot& slot, bool warn) {
    std::wstring shortcut = ConfiguredShortcut(configFile, hotKeyName);
    // Returns before the slot is touched, so the slot keeps whatever it held.
    if (shortcut.empty()) return true;
    bool registered = RegisterHotKeyByName(window, shortcut, slot, hotKeyName);
    return registered || !warn;
}

bool RegisterConfiguredHotKey(HWND window, const std::wstring& hotKeyName, THotKeySlot& slot,
                              bool warn) {
    return RegisterConfiguredHotKey(window, ProgramFolder() + L"TextFile\\Config.ini", hotKeyName,
                                    slot, warn);
}

}  // namespace wq
