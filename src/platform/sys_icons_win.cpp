/*
 * Asks the shell for file icons and feeds them to the shared item icon rule. AskShell is the
 * common fallback path for both the index and the handle. GetItemIconIndex supplies the rule with
 * probes of this machine's file system, and ItemIcons keeps the browser and error icon indexes
 * after their first use.
 */
#include "platform/sys_icons.h"

#include <shellapi.h>

#include "core/icons/item_icon.h"
#include "core/store/path_helpers.h"
#include "platform/process.h"

namespace wq {
namespace {

// Asks the shell about the path, and when it has nothing, about a file of the
// path's type (SHGFI_USEFILEATTRIBUTES looks only at the name).
SHFILEINFOW AskShell(const std::wstring& path, UINT flags) {
    SHFILEINFOW info = {};
    // A nonzero return means the shell knew the path itself.
    if (SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, flags)) return info;
    // The struct is cleared before the second call. If that call fails too, iIcon is 0 and hIcon
    // is null.
    info = {};
    SHGetFileInfoW(path.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                   flags | SHGFI_USEFILEATTRIBUTES);
    return info;
}

}  // namespace

int GetSysIconIndex(const std::wstring& path) {
    return AskShell(path, SHGFI_SYSICONINDEX | SHGFI_TYPENAME).iIcon;
}

UniqueIcon GetFileIconHandle(const std::wstring& path) {
    // Ownership of the HICON passes to UniqueIcon, which destroys it.
    return UniqueIcon(AskShell(path, SHGFI_ICON | SHGFI_TYPENAME).hIcon);
}

int GetItemIconIndex(std::wstring_view target, std::wstring_view arguments,
                     std::wstring_view iconFile, int browserIndex, int errorIndex) {
    IconProbes probes{
        ProgramFolder(), [](const std::wstring& path) { return FileExists(path); },
        [](const std::wstring& path) { return GetPathKind(path) == PathKind::Folder; },
        [](const std::wstring& path) { return GetSysIconIndex(path); }};
    return GetItemIconIndex(target, arguments, iconFile, browserIndex, errorIndex, probes);
}

int ItemIcons::IndexOf(std::wstring_view target, std::wstring_view arguments,
                       std::wstring_view iconFile) {
    // Both indexes are asked on the first call only; later calls reuse them.
    if (!browser_) browser_ = GetSysIconIndex(browserPath_);
    if (!error_) error_ = GetSysIconIndex(errorIconPath_);
    return GetItemIconIndex(target, arguments, iconFile, *browser_, *error_);
}

}  // namespace wq
