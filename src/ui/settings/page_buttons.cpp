#include "ui/settings/page_buttons.h"

#include "ui/settings/setting_form_ids.h"
#include "ui/settings/settings_page_table.h"

namespace wq::ui {

bool PageButtons::Create(HWND dialog) {
    if (!CreatePage(dialog, IDD_SETTINGS_BUTTONS, IDC_SETTINGS_BUTTONS)) return false;
    ShowWindow(Handle(), SW_SHOW);
    return true;
}

void PageButtons::ShowChosen(int page) {
    CheckRadioButton(Handle(), IDC_SETTING_SELF, IDC_SETTING_SELF + kSettingsPageCount - 1,
                     IDC_SETTING_SELF + page);
}

HWND PageButtons::ButtonOf(int page) const {
    return Item(IDC_SETTING_SELF + page);
}

bool PageButtons::OnCommand(UINT id, UINT code, HWND) {
    int page = static_cast<int>(id) - IDC_SETTING_SELF;
    if (code != BN_CLICKED || page < 0 || page >= kSettingsPageCount) return false;
    pageChosen_(page);
    return true;
}

}  // namespace wq::ui
