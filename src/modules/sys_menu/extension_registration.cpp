/*
 * Writes and removes the registry keys under a root's Software\Classes that make Explorer load
 * this module as an in-process context-menu handler for files and for directories. Entries lists
 * the class key with its name, its InprocServer32 module path with apartment threading, and two
 * ContextMenuHandlers keys that point back to the class id. ClassesKey opens one root and writes
 * or deletes these entries. Both registering and unregistering end by telling the shell that
 * associations changed.
 */
#include "modules/sys_menu/extension_registration.h"

#include <windows.h>

#include <shlobj.h>

#include <vector>

#include "modules/sys_menu/sys_menu_module.h"

namespace wq::sys_menu {
namespace {

constexpr wchar_t kClassesPath[] = L"Software\\Classes";
constexpr wchar_t kClassName[] = L"Wq-Lunquo Explorer entry";

struct RegistryEntry {
    std::wstring key;
    const wchar_t* name;  // nullptr: the key's default value
    std::wstring text;
};

std::wstring ClassKey() {
    return std::wstring(L"CLSID\\") + kExtensionClassText;
}

std::vector<std::wstring> OwnKeys() {
    return {ClassKey(), L"*\\shellex\\ContextMenuHandlers\\Wq-Lunquo",
            L"Directory\\shellex\\ContextMenuHandlers\\Wq-Lunquo"};
}

std::vector<RegistryEntry> Entries(const std::wstring& modulePath) {
    std::vector<std::wstring> keys = OwnKeys();
    std::wstring server = ClassKey() + L"\\InprocServer32";
    // The indexes follow OwnKeys: 0 is the class key, 1 the handler for every file type, and 2 the
    // one for directories. InprocServer32 sits under the class key, so deleting that tree removes
    // it too.
    return {{keys[0], nullptr, kClassName},
            {server, nullptr, modulePath},
            {server, L"ThreadingModel", L"Apartment"},
            {keys[1], nullptr, kExtensionClassText},
            {keys[2], nullptr, kExtensionClassText}};
}

enum class Missing { Create, Leave };

// A root's classes key, closed with the object; empty when it cannot be opened.
// A new user's may not exist yet.
class ClassesKey {
  public:
    ClassesKey(HKEY root, Missing missing) {
        // Leave only opens an existing key, so unregistering never creates Software\Classes.
        // MAXIMUM_ALLOWED grants whatever access the caller has, so an open can succeed and later
        // writes still fail.
        LSTATUS status = missing == Missing::Create
                             ? RegCreateKeyExW(root, kClassesPath, 0, nullptr, 0, MAXIMUM_ALLOWED,
                                               nullptr, &key_, nullptr)
                             : RegOpenKeyExW(root, kClassesPath, 0, MAXIMUM_ALLOWED, &key_);
        // A null key makes Write fail and Remove report nothing left.
        if (status != ERROR_SUCCESS) key_ = nullptr;
    }
    ~ClassesKey() {
        if (key_) RegCloseKey(key_);
    }
    ClassesKey(const ClassesKey&) = delete;
    ClassesKey& operator=(const ClassesKey&) = delete;

    bool Write(const std::vector<RegistryEntry>& entries) const {
        if (!key_) return false;
        for (const RegistryEntry& entry : entries) {
            // REG_SZ sizes are bytes including the terminator, so a text of 9 characters gives (9
            // + 1) * 2 = 20 bytes.
            auto bytes = static_cast<DWORD>((entry.text.size() + 1) * sizeof(wchar_t));
            // RegSetKeyValueW creates the subkey as needed. The first failure stops the loop and
            // leaves the earlier entries written.
            if (RegSetKeyValueW(key_, entry.key.c_str(), entry.name, REG_SZ, entry.text.c_str(),
                                bytes) != ERROR_SUCCESS)
                return false;
        }
        return true;
    }
    // True when none of the extension's keys is left.
    bool Remove() const {
        if (!key_) return true;
        bool removed = true;
        for (const std::wstring& subKey : OwnKeys()) {
            // The delete's result is ignored; reopening the key decides. A key that was never
            // there counts as removed, and one that survives makes the result false.
            RegDeleteTreeW(key_, subKey.c_str());
            HKEY left = nullptr;
            if (RegOpenKeyExW(key_, subKey.c_str(), 0, KEY_READ, &left) == ERROR_SUCCESS) {
                RegCloseKey(left);
                removed = false;
            }
        }
        return removed;
    }

  private:
    HKEY key_ = nullptr;
};

// Explorer reads the handlers again.
void TellShell() {
    // SHCNE_ASSOCCHANGED takes no items, so both item pointers are null.
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

}  // namespace

// Registered per machine, the user's own registration goes, so that it no
// longer hides the new one.
bool RegisterExtension(const std::wstring& modulePath) {
    std::vector<RegistryEntry> entries = Entries(modulePath);
    ClassesKey machine(HKEY_LOCAL_MACHINE, Missing::Create);
    ClassesKey user(HKEY_CURRENT_USER, Missing::Create);
    bool registered = machine.Write(entries);
    if (registered) {
        // The user's copy goes and its result is ignored. Registration has already succeeded at
        // machine level.
        user.Remove();
    } else {
        machine.Remove();  // whatever part of it was written
        registered = user.Write(entries);
    }
    TellShell();
    return registered;
}

bool UnregisterExtension() {
    // Both roots are tried even when the first fails. A root whose classes key cannot be opened
    // counts as clean.
    bool machineClean = ClassesKey(HKEY_LOCAL_MACHINE, Missing::Leave).Remove();
    bool userClean = ClassesKey(HKEY_CURRENT_USER, Missing::Leave).Remove();
    TellShell();
    return machineClean && userClean;
}

}  // namespace wq::sys_menu
