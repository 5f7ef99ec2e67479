// The program's global hotkeys: each registered under a global atom named
// after its [HOTKEY] key, for one window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace wq {

inline constexpr wchar_t kQsHotKeyName[] = L"QSHOTKEY";
inline constexpr wchar_t kRunHotKeyName[] = L"RUNHOTKEY";
inline constexpr wchar_t kRunListHotKeyName[] = L"RUNLIST";

// The last successful registration of one hotkey name. An empty slot (a
// failed or no registration) has no identifier and key 0, which no WM_HOTKEY carries.
struct THotKeySlot {
    static constexpr int kNoId = -1;

    int Id = kNoId;
    uint16_t Key = 0;        // virtual-key code
    uint16_t Modifiers = 0;  // MOD_SHIFT, MOD_CONTROL, MOD_ALT

    bool Registered() const { return Key != 0; }
    // Whether a WM_HOTKEY's lParam names this slot's combination.
    bool Matches(LPARAM hotKeyLParam) const {
        return Registered() && LOWORD(hotKeyLParam) == Modifiers && HIWORD(hotKeyLParam) == Key;
    }
};

// The main window's three hotkeys, each named after its [HOTKEY] key.
struct THotKeySlots {
    THotKeySlot QSHOTKEY;
    THotKeySlot RUNHOTKEY;
    THotKeySlot RUNLIST;
};

// Registers `shortcutText` for `window` under the atom `hotKeyName` and fills
// the slot. When the text names no shortcut or the system refuses the
// combination, the slot is left empty and the atom released.
bool RegisterHotKeyByName(HWND window, const std::wstring& shortcutText, THotKeySlot& slot,
                          const std::wstring& hotKeyName);

// Unregisters the hotkey and releases its atom; false for an identifier that
// no atom gives.
bool UnregisterHotKeyById(HWND window, int id);

// Registers the shortcut stored in [HOTKEY] under `hotKeyName` in the
// configuration file `configFile`. An absent or empty value registers nothing
// and gives true. With `warn` off the result is true whatever happened; with it
// on, the registration's result.
bool RegisterConfiguredHotKey(HWND window, const std::wstring& configFile,
                              const std::wstring& hotKeyName, THotKeySlot& slot, bool warn);
// The same on the program's own TextFile\Config.ini.
bool RegisterConfiguredHotKey(HWND window, const std::wstring& hotKeyName, THotKeySlot& slot,
                              bool warn);

}  // namespace wq
