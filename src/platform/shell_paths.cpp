/*
 * Shell and environment look-ups: special folder paths, environment values followed by a suffix,
 * and folder display names that use this machine's volume labels.
 */
#include "platform/shell_paths.h"

#include <windows.h>
#include <shlobj.h>

#include "core/store/path_helpers.h"

namespace wq {

std::wstring GetSpecialFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, path, csidl, TRUE)) return {};
    std::wstring folder(path);
    while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
    return folder;
}

std::wstring GetEnvPath(std::wstring_view variable, std::wstring_view suffix) {
    std::wstring name(variable);
    // With a null buffer the call returns the size needed, terminator included; the second call
    // returns the length without it, and the resize trims the string to that length.
    DWORD size = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
    std::wstring value;
    if (size > 0) {
        value.resize(size);
        value.resize(GetEnvironmentVariableW(name.c_str(), value.data(), size));
    }
    return value + std::wstring(suffix);
}

std::wstring FolderDisplayName(std::wstring_view path) {
    // The lambda gives the shared FolderDisplayName a volume label for each root; a failed query
    // yields nullopt.
    return FolderDisplayName(path, [](const std::wstring& root) -> std::optional<std::wstring> {
        wchar_t label[MAX_PATH + 1] = {};
        if (!GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr,
                                   nullptr, 0))
            return std::nullopt;
        return std::wstring(label);
    });
}

}  // namespace wq
