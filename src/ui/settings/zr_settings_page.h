// The settings page 启动项目: how the main window runs and deletes items,
// desktop monitoring, the browser for web items, the list shown at start,
// the bars that take items added singly, and the Explorer context-menu row.
#pragma once

#include <string>
#include <vector>

#include "platform/self_registration.h"
#include "ui/settings/settings_page.h"

namespace wq::ui {

class ZrSettingsPage final : public SettingsPage {
  public:
    ZrSettingsPage(SettingsContext& context, int index) : SettingsPage(context, index) {}

    void Fill() override;

  private:
    void OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void CheckBoxChanged(int control, bool checked) override;

    void checkMonitoringClick(bool checked);
    void WEBRUNEDITButtonClick();
    std::vector<std::wstring> BarNames();
    void FillBars(const std::vector<std::wstring>& bars);
    void RBarCboxChange();
    void Button_SETRUNLISTClick();
    void Edit_ItemsChange();
    void Button_SubAddToClick();

    // The context-menu row (zr_settings_sys_menu.cpp).
    void FillSysMenuName();
    void Button_SetSYSMENUClick();
    void RegisterSysMenu();
    void UnregisterSysMenu();
    // A warning when the module or its function is missing; true then.
    bool ReportMissingModule(const SelfRegistrationResult& result);
};

}  // namespace wq::ui
