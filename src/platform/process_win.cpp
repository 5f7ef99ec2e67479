/*
 * Reports where the running executable lives and narrows DLL search so the current directory is
 * never consulted.
 */
#include <windows.h>

#include "platform/process.h"

#include "core/store/path_helpers.h"

namespace wq {

void ExcludeCurrentDirectoryFromDllSearch() {
    // The empty string drops the current directory from the search order; default directories then
    // confine later loads to the application folder, System32 and added folders.
    SetDllDirectoryW(L"");
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

std::wstring ExecutablePath() {
    // The path may exceed MAX_PATH; grow until it fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A result equal to the buffer size means the path was cut short: a 300-character path
        // fills 260 and is retried with 520.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring ProgramFolder() {
    std::wstring path = ExecutablePath();
    // With no separator, npos + 1 wraps to 0 and the result is empty.
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

bool FileExists(const std::wstring& path) {
    return GetPathKind(path) == PathKind::File;
}

}  // namespace wq
