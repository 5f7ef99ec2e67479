// The settings page 个性扩充: the suffix of the main window's caption and
// the click sounds of bars and lists.
#pragma once

#include "ui/settings/settings_page.h"

namespace wq::ui {

class DiySettingsPage final : public SettingsPage {
  public:
    DiySettingsPage(SettingsContext& context, int index) : SettingsPage(context, index) {}

    void Fill() override;

  private:
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void CheckBoxChanged(int control, bool checked) override;

    void Button_SetCDIYClick();
    void Button_SbarMSCClick();
    void Button_SListMSCClick();
    // The sound dialog's file; empty when cancelled.
    std::wstring ChooseSound();
};

}  // namespace wq::ui
