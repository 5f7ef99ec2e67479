// Drives the settings dialog of a running Zr_Start.exe from outside: the
// dialog, its page buttons and pages, and their controls.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "add_form_driver.h"
#include "ui/settings/setting_form_ids.h"

namespace wq {

inline HWND WaitForSettingForm(DWORD processId, DWORD timeoutMs = kTimeoutMs) {
    return WaitForVisibleWindow(L"TSettingForm", processId, timeoutMs);
}

// Page `index` of the dialog; its controls are GetDlgItem(page, id).
inline HWND SettingsPage(HWND form, int index) {
    return GetDlgItem(form, IDC_SETTINGS_PAGE_FIRST + index);
}

inline HWND PageButton(HWND form, int index) {
    return GetDlgItem(GetDlgItem(form, IDC_SETTINGS_BUTTONS), IDC_SETTING_SELF + index);
}

inline bool Checked(HWND box) {
    return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A user's click on a button or check box, as the control itself takes it.
inline void Press(HWND button) {
    PostMessageW(button, BM_CLICK, 0, 0);
}

// A choice in a drop-down list, as the user's reaches the page; returns
// once the page has taken it.
inline void Choose(HWND combo, int index) {
    SendMessageW(combo, CB_SETCURSEL, index, 0);
    DWORD_PTR ignored;
    SendMessageTimeoutW(GetParent(combo), WM_COMMAND,
                        MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(combo), SMTO_NORMAL, 5000, &ignored);
}

inline int Selection(HWND combo) {
    return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

// The entries of a list the program may be refilling meanwhile: an entry
// gone while it was read ends the list.
inline std::vector<std::wstring> Entries(HWND combo) {
    std::vector<std::wstring> entries;
    int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        if (length < 0) break;
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        length = SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        if (length < 0) break;
        text.resize(static_cast<size_t>(length));
        entries.push_back(text);
    }
    return entries;
}

}  // namespace wq
