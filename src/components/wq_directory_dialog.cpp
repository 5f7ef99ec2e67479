/*
 * Shows the shell folder browser through a FolderBrowser and keeps the chosen folder's path and
 * display name. Execute brackets the browse with OnShow and OnClose. Browse preselects DefaultPath
 * when it is an existing folder; otherwise it roots the browser at Root when that exists, and
 * disables the thread's other visible windows while the browser runs.
 */
#include "components/wq_directory_dialog.h"

#include <shlobj.h>

#include <vector>

#include "core/store/path_helpers.h"
#include "platform/shell_paths.h"

namespace wq {
namespace {

bool FolderExists(const std::wstring& path) {
    return GetPathKind(path) == PathKind::Folder;
}

// Disables the thread's visible windows, except the browser's owner, which the
// browser disables itself; enables them again when it ends.
class ThreadWindowsDisabled {
  public:
    // Runs at construction, so the windows stay disabled for exactly the lifetime of this object.
    explicit ThreadWindowsDisabled(HWND owner) : owner_(owner) {
        EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(this));
    }
    ThreadWindowsDisabled(const ThreadWindowsDisabled&) = delete;
    ThreadWindowsDisabled& operator=(const ThreadWindowsDisabled&) = delete;
    ~ThreadWindowsDisabled() {
        for (HWND window : disabled_) EnableWindow(window, TRUE);
    }

  private:
    static BOOL CALLBACK DisableWindow(HWND window, LPARAM self) {
        auto* disabler = reinterpret_cast<ThreadWindowsDisabled*>(self);
        // Hidden and already disabled windows are left alone, so the destructor enables only the
        // windows this object disabled.
        if (window != disabler->owner_ && IsWindowVisible(window) && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            disabler->disabled_.push_back(window);
        }
        return TRUE;
    }

    HWND owner_;
    std::vector<HWND> disabled_;
};

}  // namespace

UINT BrowseFlagValue(TBrowseFlag flag) {
    switch (flag) {
        case TBrowseFlag::RETURNONLYFSDIRS:
            return BIF_RETURNONLYFSDIRS;
        case TBrowseFlag::NEWDIALOGSTYLE:
            return BIF_NEWDIALOGSTYLE;
        case TBrowseFlag::USENEWUI:
            return BIF_USENEWUI;
        case TBrowseFlag::BROWSEINCLUDEURLS:
            return BIF_BROWSEINCLUDEURLS;
        case TBrowseFlag::UAHINT:
            return BIF_UAHINT;
        case TBrowseFlag::NONEWFOLDERBUTTON:
            return BIF_NONEWFOLDERBUTTON;
        case TBrowseFlag::NOTRANSLATETARGETS:
            return BIF_NOTRANSLATETARGETS;
        case TBrowseFlag::SHAREABLE:
            return BIF_SHAREABLE;
    }
    // Reached only for a value outside the enumerators.
    return BIF_RETURNONLYFSDIRS;
}

bool TWqDirectoryDialog::Execute() {
    if (OnShow) OnShow();
    std::optional<std::wstring> chosen = Browse(HOwner ? HOwner : GetActiveWindow());
    // Runs after a cancel as well.
    if (OnClose) OnClose();
    if (!chosen) return false;
    directoryPath_ = *chosen;
    directoryName_ = FolderDisplayName(directoryPath_);
    return true;
}

std::optional<std::wstring> TWqDirectoryDialog::Browse(HWND owner) {
    FolderBrowseRequest request{owner, Title, BrowseFlagValue(BIF), {}, {}};
    if (FolderExists(DefaultPath)) {
        request.selection = DefaultPath;
        return browser_.Browse(request);
    }
    // A Root that is not an existing folder is ignored, and the browser opens at its own default.
    if (FolderExists(Root)) request.root = Root;
    ThreadWindowsDisabled otherWindows(owner);
    return browser_.Browse(request);
}

}  // namespace wq
