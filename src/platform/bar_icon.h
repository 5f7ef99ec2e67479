// The image list of the side bar's list icons.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <string_view>

namespace wq {

// Square colour icons, 32 pixels at 96 DPI. Indexes are handed out in the
// order icons are added and never reused while the size stays; the list lives
// as long as this object.
class BarIcon {
  public:
    BarIcon();
    ~BarIcon();
    BarIcon(const BarIcon&) = delete;
    BarIcon& operator=(const BarIcon&) = delete;

    HIMAGELIST Handle() const { return list_; }
    int Count() const;
    int IconSize() const;
    // Another size empties the list; its users add their icons again.
    void SetIconSize(int size);
    // Adds a copy of the icon: its index, or -1 when the list refuses it.
    int Add(HICON icon);

  private:
    HIMAGELIST list_;
};

// Where a list's icon file is: first under programFolder\Images\Icons\, then
// the path itself (a relative path lies under the program folder). Empty when
// neither exists.
std::wstring FindBarIconFile(std::wstring_view iconFile, std::wstring_view programFolder);

// Loads a list's icon file, found as FindBarIconFile finds it, into the bar's
// list. The new index, or -1 when the name is empty, no such file exists or
// the file is no loadable icon.
int LoadBarIcon(BarIcon& barIcon, std::wstring_view iconFile, std::wstring_view programFolder);

}  // namespace wq
