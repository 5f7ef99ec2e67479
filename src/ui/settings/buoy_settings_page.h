// The settings page 浮标: the buoy module and its picture, its opacity, and
// whether it stays on top, remembers its place and is shown. Changes reach
// the running buoy at once.
#pragma once

#include <string>

#include "ui/settings/settings_page.h"

namespace wq::ui {

class BuoySettingsPage final : public SettingsPage {
  public:
    BuoySettingsPage(SettingsContext& context, int index) : SettingsPage(context, index) {}

    void Fill() override;

  private:
    void OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void CheckBoxChanged(int control, bool checked) override;

    void FillBuoyImage();
    void Edit_BuoyDllButtonClick();
    void SetModulePath(const std::wstring& path);
    void Edit_BuoyImgButtonClick();
    void SetBuoyAbVMouseUp();
    void CheckBuoyIMClick(bool checked);
    void Check_BuoyShowClick(bool checked);
};

}  // namespace wq::ui
