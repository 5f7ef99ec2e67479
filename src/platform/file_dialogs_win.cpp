/*
 * Wraps the common open and save dialogs. Each call turns the "|"-separated filter into the
 * dialog's null-separated form and gives the dialog a zeroed buffer for its answer. The chosen
 * paths are then read back from that buffer. The open dialog's answer goes through PathsOf,
 * because with several files chosen it holds a folder followed by bare names.
 */
#include "platform/file_dialogs.h"

#include <commdlg.h>

namespace wq {
namespace {

// Room for many chosen names: each can be a full path.
constexpr size_t kResultChars = 64 * 1024;

// "a|b|c|d" -> "a\0b\0c\0d\0\0", as the dialog takes its filter.
std::wstring FilterOf(const std::wstring& filter) {
    // Each "|" becomes a null and two more nulls are added, so the last pattern is followed by an
    // empty string: "Text|*.txt" becomes "Text\0*.txt\0\0" before c_str's own terminator.
    std::wstring result = filter;
    for (wchar_t& c : result)
        if (c == L'|') c = L'\0';
    result.append(2, L'\0');
    return result;
}

// With several files chosen: the folder, then each name; with one, its path.
std::vector<std::wstring> PathsOf(const wchar_t* result) {
    // A null straight after the first string means only one path came back; otherwise names follow
    // until an empty one.
    std::wstring first = result;
    const wchar_t* next = result + first.size() + 1;
    if (!*next) return {first};
    // "C:\Docs\0a.txt\0b.txt\0\0" gives C:\Docs\a.txt and C:\Docs\b.txt. A root such as "C:\"
    // already ends in a backslash and gets none added.
    if (!first.empty() && first.back() != L'\\') first += L'\\';
    std::vector<std::wstring> paths;
    for (; *next; next += wcslen(next) + 1) paths.push_back(first + next);
    return paths;
}

}  // namespace

std::vector<std::wstring> OpenFiles(const OpenFileRequest& request) {
    std::wstring filter = FilterOf(request.filter);
    std::wstring result(kResultChars, L'\0');
    // At most kResultChars - 2 characters are copied into the zeroed buffer, so the proposed name
    // is always followed by nulls.
    request.fileName.copy(result.data(), kResultChars - 2);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = request.owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = result.data();
    dialog.nMaxFile = static_cast<DWORD>(kResultChars);
    dialog.lpstrInitialDir = request.folder.empty() ? nullptr : request.folder.c_str();
    // Shortcuts come back as themselves: the callers read them.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_PATHMUSTEXIST |
                   OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_NODEREFERENCELINKS;
    if (request.multiple) dialog.Flags |= OFN_ALLOWMULTISELECT;
    // A cancel and a dialog failure both give no paths.
    if (!GetOpenFileNameW(&dialog)) return {};
    return PathsOf(result.c_str());
}

std::wstring SaveFile(const SaveFileRequest& request) {
    std::wstring filter = FilterOf(request.filter);
    std::wstring result(MAX_PATH * 4, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = request.owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = result.data();
    dialog.nMaxFile = static_cast<DWORD>(result.size());
    dialog.lpstrDefExt =
        request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
    dialog.Flags =
        OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&dialog)) return {};
    // c_str stops at the first null, so the result is the chosen path without the buffer's zero
    // padding.
    return result.c_str();
}

}  // namespace wq
