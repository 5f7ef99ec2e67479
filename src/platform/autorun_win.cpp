/*
 * Writes, checks and removes the current user's Run value that starts the program at logon.
 * SetAutoRun opens the existing Run key through RunKey and resolves the file against the program
 * folder. It writes the quoted path only when that file exists, and otherwise reports whether a
 * value is already there.
 */
#include "platform/autorun.h"

#include <windows.h>

#include "core/launch/run_item.h"
#include "platform/process.h"

namespace wq {
namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kValueName[] = L"Wq-Zr Dedaz";

// An open Run key, closed with the object.
class RunKey {
  public:
    explicit RunKey(REGSAM access) {
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, access, &key_) != ERROR_SUCCESS) {
            key_ = nullptr;
        }
    }
    ~RunKey() {
        if (key_) RegCloseKey(key_);
    }
    RunKey(const RunKey&) = delete;
    RunKey& operator=(const RunKey&) = delete;

    HKEY Handle() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

bool WriteEntry(HKEY key, const std::wstring& filePath) {
    // Unquoted, a path with blanks would be split by the system at its first blank.
    std::wstring command = L"\"" + filePath + L"\"";
    // The byte count includes the terminating null, as REG_SZ data needs, so a 20-character
    // command stores 42 bytes.
    auto bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, kValueName, 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(command.c_str()), bytes) == ERROR_SUCCESS;
}

bool EntryExists(HKEY key) {
    return RegQueryValueExW(key, kValueName, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

}  // namespace

bool SetAutoRun(const std::wstring& filePath) {
    RunKey run(KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (!run.Handle()) return false;
    std::wstring file = InProgramFolder(filePath, ProgramFolder());
    if (!file.empty() && FileExists(file)) return WriteEntry(run.Handle(), file);
    return EntryExists(run.Handle());
}

bool RemoveAutoRun() {
    // Deletes the value without opening the key first; a value or key that is already absent
    // counts as removed.
    LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kValueName);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace wq
