#include "platform/folder_entries.h"

#include <windows.h>

namespace wq {

void EnumerateFolder(const std::wstring& folder,
                     const std::function<void(const std::wstring& name)>& onEntry) {
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &entry,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return;
    struct Closer {
        HANDLE handle;
        ~Closer() { FindClose(handle); }
    } closer{find};
    do {
        onEntry(entry.cFileName);
    } while (FindNextFileW(find, &entry));
}

}  // namespace wq
