// A picture control of a page that shows a chosen .ico file: a static with
// SS_ICON whose icon the page owns.
#pragma once

#include <windows.h>

#include <string>

#include "platform/sys_icons.h"

namespace wq::ui {

class IconPicture {
  public:
    void Attach(HWND control) { control_ = control; }
    // Empty when the file is no icon.
    void Show(const std::wstring& path);
    void Clear();

  private:
    HWND control_ = nullptr;
    UniqueIcon icon_;
};

}  // namespace wq::ui
