/*
 * Lists one folder with FindFirstFileExW over the pattern folder + "*". Each entry's name,
 * directory attribute and reparse-point attribute go to the callback. EnumerateFolder narrows the
 * same walk to names only.
 */
#include "platform/folder_entries.h"

#include <windows.h>

namespace wq {

void EnumerateFolderEntries(const std::wstring& folder,
                            const std::function<void(const FolderEntry& entry)>& onEntry) {
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return;
    struct Closer {
        HANDLE handle;
        ~Closer() { FindClose(handle); }
    } closer{find};
    // do-while, because FindFirstFileExW has already filled in the first entry.
    do {
        onEntry({found.cFileName, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                 (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0});
    } while (FindNextFileW(find, &found));
}

void EnumerateFolder(const std::wstring& folder,
                     const std::function<void(const std::wstring& name)>& onEntry) {
    EnumerateFolderEntries(folder, [&](const FolderEntry& entry) { onEntry(entry.name); });
}

}  // namespace wq
