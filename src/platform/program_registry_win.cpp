/*
 * Writes, checks and reads the program's string values under one fixed registry key in
 * HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER. RegistryKey opens or creates that key and closes it
 * when it goes out of scope; WriteAll, DeleteAll and ReadText each use one for a single root.
 * Writing tries the machine first and falls back to the user, while reading checks the user first.
 */
#include "platform/program_registry.h"

#include <windows.h>

namespace wq {
namespace {

// An open registry key, closed with the object.
class RegistryKey {
  public:
    RegistryKey() = default;
    ~RegistryKey() {
        if (key_) RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Creates the key and any missing parents, or opens it when present.
    bool Create(HKEY root, REGSAM access) {
        return RegCreateKeyExW(root, kProgramRegistryKey, 0, nullptr, 0, access, nullptr, &key_,
                               nullptr) == ERROR_SUCCESS;
    }
    bool Open(HKEY root, REGSAM access) {
        return RegOpenKeyExW(root, kProgramRegistryKey, 0, access, &key_) == ERROR_SUCCESS;
    }
    HKEY Handle() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

bool WriteAll(HKEY root, const std::vector<RegistryText>& values) {
    RegistryKey key;
    if (!key.Create(root, KEY_SET_VALUE)) return false;
    for (const RegistryText& value : values) {
        // A REG_SZ size counts bytes including the terminating null: "abc" gives (3+1)*2 = 8.
        auto bytes = static_cast<DWORD>((value.text.size() + 1) * sizeof(wchar_t));
        if (RegSetValueExW(key.Handle(), value.name.c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(value.text.c_str()),
                           bytes) != ERROR_SUCCESS)
            return false;
    }
    return true;
}

void DeleteAll(HKEY root, const std::vector<RegistryText>& values) {
    RegistryKey key;
    if (!key.Open(root, KEY_SET_VALUE)) return;
    // Failures, such as a value that was never there, are ignored.
    for (const RegistryText& value : values) RegDeleteValueW(key.Handle(), value.name.c_str());
}

std::wstring ReadText(HKEY root, const std::wstring& name) {
    RegistryKey key;
    if (!key.Open(root, KEY_QUERY_VALUE)) return {};
    DWORD type = 0, bytes = 0;
    // The first query only learns the type and size; any type other than a string gives an empty
    // result.
    if (RegQueryValueExW(key.Handle(), name.c_str(), nullptr, &type, nullptr, &bytes) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    // bytes is updated to the size actually read.
    if (RegQueryValueExW(key.Handle(), name.c_str(), nullptr, nullptr,
                         reinterpret_cast<BYTE*>(text.data()), &bytes) != ERROR_SUCCESS)
        return {};
    // The stored text may or may not end in a null character.
    text.resize(bytes / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
}

}  // namespace

void WriteProgramValues(const std::vector<RegistryText>& values) {
    if (WriteAll(HKEY_LOCAL_MACHINE, values))
        DeleteAll(HKEY_CURRENT_USER, values);
    else
        WriteAll(HKEY_CURRENT_USER, values);
}

bool ProgramValuesExist() {
    RegistryKey machine;
    RegistryKey user;
    // The user key is opened only when the machine key cannot be.
    return machine.Open(HKEY_LOCAL_MACHINE, KEY_QUERY_VALUE) ||
           user.Open(HKEY_CURRENT_USER, KEY_QUERY_VALUE);
}

std::wstring ReadProgramValue(const std::wstring& name) {
    std::wstring text = ReadText(HKEY_CURRENT_USER, name);
    // An empty user value counts as absent, so the machine's is read.
    return text.empty() ? ReadText(HKEY_LOCAL_MACHINE, name) : text;
}

}  // namespace wq
