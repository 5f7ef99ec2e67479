// A folder picker: the shell's folder browser with a title, one browse flag,
// a preselected folder or a root, and the chosen folder's display name.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/folder_browser.h"

namespace wq {

enum class TBrowseFlag {
    RETURNONLYFSDIRS,
    NEWDIALOGSTYLE,
    USENEWUI,
    BROWSEINCLUDEURLS,
    UAHINT,
    NONEWFOLDERBUTTON,
    NOTRANSLATETARGETS,
    SHAREABLE
};

// The BIF_ flag each choice gives.
UINT BrowseFlagValue(TBrowseFlag flag);

class TWqDirectoryDialog {
  public:
    TWqDirectoryDialog() : TWqDirectoryDialog(ShellFolderBrowser()) {}
    explicit TWqDirectoryDialog(FolderBrowser& browser) : browser_(browser) {}

    std::wstring About = L"关于...";
    HWND HOwner = nullptr;  // nullptr: the thread's active window
    std::wstring DefaultPath;
    std::wstring Title = L"选择目录";
    std::function<void()> OnShow;
    std::function<void()> OnClose;
    TBrowseFlag BIF = TBrowseFlag::RETURNONLYFSDIRS;
    std::wstring Root;

    const std::wstring& DirectoryPath() const { return directoryPath_; }
    const std::wstring& DirectoryName() const { return directoryName_; }

    // True when a folder was chosen; otherwise both results stay as they were.
    bool Execute();

  private:
    std::optional<std::wstring> Browse(HWND owner);

    FolderBrowser& browser_;
    std::wstring directoryPath_;
    std::wstring directoryName_;
};

}  // namespace wq
