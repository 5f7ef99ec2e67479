#include "platform/file_search.h"

#include <windows.h>

#include "core/store/dir_files.h"

namespace wq {
namespace {

void SearchFolder(const std::wstring& folder, std::wstring_view pattern, bool subFolders,
                  const FileSearchEvents& events) {
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &entry,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return;
    struct Closer {
        HANDLE handle;
        ~Closer() { FindClose(handle); }
    } closer{find};
    do {
        const std::wstring name = entry.cFileName;
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            if (MatchesFilePattern(name, pattern) && events.FileMatch)
                events.FileMatch(folder, name);
        } else if (subFolders && name != L"." && name != L".." &&
                   !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            SearchFolder(folder + name + L"\\", pattern, subFolders, events);
        }
    } while (FindNextFileW(find, &entry));
}

}  // namespace

void SearchFiles(const std::wstring& folder, std::wstring_view pattern, bool subFolders,
                 const FileSearchEvents& events) {
    // "\" alone would name the root of the current drive.
    if (!folder.empty()) {
        SearchFolder(folder.ends_with(L'\\') ? folder : folder + L'\\', pattern, subFolders,
                     events);
    }
    if (events.SearchFinish) events.SearchFinish();
}

}  // namespace wq
