/*
 * Fills and handles the page for the caption suffix and the two click sounds. Fill copies each
 * sound's file name from the app's options into its edit, then FillOptions sets the remaining
 * controls. OnCommand turns three button clicks into the handlers below. CheckBoxChanged writes a
 * sound's file name to its config key, reading it from Options, so a new name must reach Options
 * before that action runs.
 */
#include "ui/settings/diy_settings_page.h"

#include "core/config/config_keys.h"
#include "ui/settings/diy_settings_page_ids.h"

namespace wq::ui {

void DiySettingsPage::Fill() {
    const MainFormSettings& options = context_.app.Options;
    SetItemText(IDC_EDIT_BARMSC, options.BarSound.FileName);
    SetItemText(IDC_EDIT_LISTMSC, options.ListSound.FileName);
    FillOptions();
}

bool DiySettingsPage::OnCommand(UINT id, UINT code, HWND control) {
    // Only clicks are handled here; any other notification, and a click on a button not listed,
    // goes to the base page.
    if (code != BN_CLICKED) return SettingsPage::OnCommand(id, code, control);
    switch (id) {
        case IDC_BUTTON_SET_CDIY:
            Button_SetCDIYClick();
            return true;
        case IDC_BUTTON_SBAR_MSC:
            Button_SbarMSCClick();
            return true;
        case IDC_BUTTON_SLIST_MSC:
            Button_SListMSCClick();
            return true;
    }
    return SettingsPage::OnCommand(id, code, control);
}

// The sound's switch is the table's; its file goes with it.
void DiySettingsPage::CheckBoxChanged(int control, bool) {
    // The check state is not read: either way the key gets the file name currently held in
    // Options.
    if (control == IDC_CHECK_BAR_MUSIC)
        Write(Config(), config::BARWAV, context_.app.Options.BarSound.FileName);
    if (control == IDC_CHECK_LIST_MUSIC)
        Write(Config(), config::LISTWAV, context_.app.Options.ListSound.FileName);
}

void DiySettingsPage::Button_SetCDIYClick() {
    // The text is stored and applied even when empty; only the message differs.
    std::wstring suffix = ItemText(IDC_EDIT_CAPTION_DIY);
    StoreOptionText(IDC_EDIT_CAPTION_DIY, suffix);
    context_.main.SetCaptionSuffix(suffix);
    Inform(suffix.empty() ? L"标题扩充还原." : L"设置标题已扩充完毕.");
}

// Stored at once, through the box's action.
void DiySettingsPage::Button_SbarMSCClick() {
    std::wstring file = ChooseSound();
    if (file.empty()) return;
    SetItemText(IDC_EDIT_BARMSC, file);
    context_.app.Options.BarSound.FileName = file;
    // Options already holds the new name, so the action run with the box's present state writes it
    // to BARWAV.
    RunCheckBoxAction(IDC_CHECK_BAR_MUSIC, IsChecked(IDC_CHECK_BAR_MUSIC));
}

// Used until the program ends; stored only when the box's action runs next.
void DiySettingsPage::Button_SListMSCClick() {
    std::wstring file = ChooseSound();
    if (file.empty()) return;
    SetItemText(IDC_EDIT_LISTMSC, file);
    // No box action runs here, so LISTWAV keeps its old value until IDC_CHECK_LIST_MUSIC changes.
    context_.app.Options.ListSound.FileName = file;
}

std::wstring DiySettingsPage::ChooseSound() {
    // Only .wav files, starting in the WAV folder under the program folder.
    return ChooseFile(L"WAV   File|*.wav", ProgramFolder() + L"WAV\\");
}

}  // namespace wq::ui
