// The shell's folder browser behind a small interface, so that the callers'
// tests can answer it with a script.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace wq {

struct FolderBrowseRequest {
    HWND owner = nullptr;
    std::wstring title;
    UINT flags = 0;          // BIF_ flags
    std::wstring selection;  // folder selected when the browser opens; empty for none
    std::wstring root;       // folder shown as the tree's root; empty for the desktop
};

class FolderBrowser {
  public:
    virtual ~FolderBrowser() = default;
    // The chosen folder's path; nothing when the user cancelled or chose no
    // file-system folder.
    virtual std::optional<std::wstring> Browse(const FolderBrowseRequest& request) = 0;
};

// SHBrowseForFolderW; it keeps no state, so one serves every caller.
FolderBrowser& ShellFolderBrowser();

}  // namespace wq
