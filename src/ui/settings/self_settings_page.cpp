/*
 * Runs page 基本设置 apart from its hotkey row: initialisation adds the hotkey row after the base
 * setup, Fill sets the autostart box and then the stored options, commands from HotKeyList and
 * Button_SetHotkey go to the hotkey row, and the autostart and side-bar boxes act at once through
 * CheckBoxChanged.
 */
#include "ui/settings/self_settings_page.h"

#include "platform/autorun.h"
#include "platform/process.h"
#include "ui/settings/self_settings_page_ids.h"

namespace wq::ui {

void SelfSettingsPage::OnInitDialog() {
    SettingsPage::OnInitDialog();
    PrepareHotKeyRow();
}

// The autostart box first: its action corrects a value left by an older folder.
void SelfSettingsPage::Fill() {
    ShowChecked(IDC_CHECK_AUTO_RUN, SetAutoRun(L""));
    FillOptions();
}

bool SelfSettingsPage::OnCommand(UINT id, UINT code, HWND control) {
    if (id == IDC_HOTKEY_LIST && code == CBN_SELCHANGE) {
        HotKeyListChange();
        return true;
    }
    if (id == IDC_BUTTON_SET_HOTKEY && code == BN_CLICKED) {
        Button_SetHotkeyClick();
        return true;
    }
    return SettingsPage::OnCommand(id, code, control);
}

void SelfSettingsPage::CheckBoxChanged(int control, bool checked) {
    if (control == IDC_CHECK_AUTO_RUN) Check_AutoRunClick(checked);
    if (control == IDC_CHECK_BAR_W) context_.main.SetSideBarAutoWidth(checked);
}

void SelfSettingsPage::Check_AutoRunClick(bool checked) {
    // Autostart is set to the running program's path.
    if (checked)
        SetAutoRun(ExecutablePath());
    else
        RemoveAutoRun();
}

}  // namespace wq::ui
