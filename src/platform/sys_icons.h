// Icons the shell gives files: indexes into the system image list and icon
// handles. The calling thread must have COM initialised, as the shell asks.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace wq {

// The index of the path's icon in the system image list. A path the shell
// knows nothing about (missing, unreadable) gets the icon of its file type by
// extension, which is the generic file icon for an unknown extension; 0 (the
// list's first icon) when the shell answers neither question.
int GetSysIconIndex(const std::wstring& path);

struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// The path's large icon, with the fallback of GetSysIconIndex; empty only when
// the shell gives no icon at all.
UniqueIcon GetFileIconHandle(const std::wstring& path);

// The item icon rule with this machine's files and shell, relative paths
// under the program folder.
int GetItemIconIndex(std::wstring_view target, std::wstring_view arguments,
                     std::wstring_view iconFile, int browserIndex, int errorIndex);

// The item icon rule for one showing of a list: the browser's and the missing
// file's icons are asked once, when the first item needs them. One thread at
// a time.
class ItemIcons {
  public:
    ItemIcons(std::wstring browserPath, std::wstring errorIconPath)
        : browserPath_(std::move(browserPath)), errorIconPath_(std::move(errorIconPath)) {}

    int IndexOf(std::wstring_view target, std::wstring_view arguments, std::wstring_view iconFile);

  private:
    std::wstring browserPath_;
    std::wstring errorIconPath_;
    std::optional<int> browser_;
    std::optional<int> error_;
};

}  // namespace wq
