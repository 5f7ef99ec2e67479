/*
 * Holds the behaviour every settings page shares: creating the page from its template by index,
 * attaching hints from resource strings, dispatching check-box clicks, filling the table's rows,
 * and wrapping the file dialog and message boxes. A click on an auto check box goes through
 * OnCommand to RunCheckBoxAction. That method stores the new state through the table's row, if
 * there is one, and then calls the page's CheckBoxChanged. FillOptions sets boxes through
 * ShowChecked, which runs the same action only when the state actually changes.
 */
#include "ui/settings/settings_page.h"

#include <commctrl.h>

#include "platform/file_dialogs.h"
#include "ui/settings/setting_form.h"
#include "ui/settings/setting_form_ids.h"
#include "ui/settings/settings_options.h"

namespace wq::ui {

// For example, page index 2 uses template 5002 and becomes child window 5012.
bool SettingsPage::Create(HWND dialog) {
    return CreatePage(dialog, IDD_SETTINGS_PAGE_FIRST + index_, IDC_SETTINGS_PAGE_FIRST + index_);
}

HWND SettingsPage::Dialog() const {
    return context_.form.Handle();
}

void SettingsPage::OnInitDialog() {
    AddHints();
}

// A control whose number has a string in the resource script shows it as its hint.
void SettingsPage::AddHints() {
    hints_.SetDialog(Handle());
    // Only direct children are visited. Controls with id 0 or below, such as the -1 of plain
    // statics, are skipped.
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(child);
        std::wstring hint = id > 0 ? ResourceText(id) : std::wstring();
        if (!hint.empty()) hints_.Set(child, hint);
    }
}

void SettingsPage::SetHint(int control, const std::wstring& text) {
    hints_.Set(Item(control), text);
}

std::wstring ResourceText(int id) {
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the read-only resource text and
    // returns its length. That text is not null-terminated, so the string is built from the
    // pointer and the length.
    int length = LoadStringW(GetModuleHandleW(nullptr), static_cast<UINT>(id),
                             reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

bool SettingsPage::OnCommand(UINT id, UINT code, HWND control) {
    // Only BS_AUTOCHECKBOX buttons count here; by BN_CLICKED the box has already toggled, so
    // IsChecked reads the new state. Everything else returns false for the caller's own handling.
    bool checkBox = (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX;
    if (code == BN_CLICKED && checkBox) {
        RunCheckBoxAction(static_cast<int>(id), IsChecked(static_cast<int>(id)));
        return true;
    }
    return false;
}

void SettingsPage::RunCheckBoxAction(int control, bool checked) {
    if (const SettingsOption* option = FindSettingsOption(control)) {
        // The row stores the state into the config and the copies. The page's own part runs
        // whether or not a row exists.
        OptionCopies copies = Copies();
        StoreChecked(*option, checked, Config(), copies);
    }
    CheckBoxChanged(control, checked);
}

void SettingsPage::FillOptions() {
    OptionCopies copies = Copies();
    for (const SettingsOption& option : SettingsOptions()) {
        // Every page walks the whole table, so rows whose control is not on this page are skipped.
        if (!Item(option.control)) continue;
        if (std::holds_alternative<BoolKey>(option.key))
            ShowChecked(option.control, CheckedAtFill(option, Config(), copies));
        else
            SetItemText(option.control, TextAtFill(option, Config(), copies));
    }
}

void SettingsPage::ShowChecked(int control, bool checked) {
    // Comparing first means a fill that matches the current state runs no action. When the state
    // does change, the value is stored again and the page's own part runs, just as a click would.
    if (IsChecked(control) == checked) return;
    CheckDlgButton(Handle(), control, checked ? BST_CHECKED : BST_UNCHECKED);
    RunCheckBoxAction(control, checked);
}

bool SettingsPage::IsChecked(int control) const {
    return IsDlgButtonChecked(Handle(), control) == BST_CHECKED;
}

void SettingsPage::StoreOptionText(int control, const std::wstring& text) {
    OptionCopies copies = Copies();
    // The control must have a row in the table; the lookup result is dereferenced directly.
    StoreText(*FindSettingsOption(control), text, Config(), copies);
    SetItemText(control, text);
}

std::wstring SettingsPage::ChooseFile(const std::wstring& filter,
                                      const std::wstring& folder) const {
    OpenFileRequest request;
    request.owner = Dialog();
    request.filter = filter;
    request.folder = folder;
    std::vector<std::wstring> chosen = OpenFiles(request);
    // When the request allows several files, only the first is returned; a cancel gives an empty
    // list and so an empty string.
    return chosen.empty() ? std::wstring() : chosen.front();
}

void SettingsPage::Inform(const std::wstring& text) const {
    MessageBoxW(Dialog(), text.c_str(), kApplicationTitle, MB_OK | MB_ICONINFORMATION);
}

void SettingsPage::Warn(const std::wstring& text) const {
    MessageBoxW(Dialog(), text.c_str(), kApplicationTitle, MB_OK | MB_ICONWARNING);
}

void SettingsPage::Fail(const std::wstring& text) const {
    MessageBoxW(Dialog(), text.c_str(), kApplicationTitle, MB_OK | MB_ICONERROR);
}

}  // namespace wq::ui
