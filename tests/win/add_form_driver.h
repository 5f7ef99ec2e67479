// Drives the add and edit dialog of a running Zr_Start.exe from outside: the
// dialog and its pages, their controls, and the message boxes it shows.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/add_form/add_form_ids.h"
#include "window_driver.h"

namespace wq {

// The dialog once it is shown.
inline HWND WaitForAddForm(DWORD processId, DWORD timeoutMs = kTimeoutMs) {
    return WaitForVisibleWindow(L"TAddForm", processId, timeoutMs);
}

// Page `index` of the dialog; its controls are GetDlgItem(page, id).
inline HWND AddFormPage(HWND addForm, int index) {
    return GetDlgItem(addForm, IDC_ADD_PAGE_FIRST + index);
}

// A message box of the program, with the texts of its static controls.
struct MessageBoxSeen {
    HWND box = nullptr;
    std::wstring caption;
    std::vector<std::wstring> texts;
    bool Says(const std::wstring& text) const {
        for (const std::wstring& t : texts)
            if (t == text) return true;
        return false;
    }
};

inline MessageBoxSeen WaitForMessageBox(DWORD processId, DWORD timeoutMs = kTimeoutMs) {
    MessageBoxSeen seen;
    seen.box = WaitForVisibleWindow(L"#32770", processId, timeoutMs);
    if (seen.box) {
        seen.caption = TextOf(seen.box);
        seen.texts = StaticTexts(seen.box);
    }
    return seen;
}

// Presses a button of a message box (IDOK, IDYES, IDNO, ...) and waits for it to go.
inline bool Answer(const MessageBoxSeen& seen, int button) {
    PostMessageW(seen.box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(seen.box, button)));
    return WaitFor([&] { return !IsWindow(seen.box) || !IsWindowVisible(seen.box); });
}

// A click on a button of the program, as the button reports it to its page.
inline void ClickButton(HWND button) {
    PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

// A mouse click into a control, as the control takes it.
inline void ClickInto(HWND control) {
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

// An entry of a page's pop-up menu, as the menu reports it to the page.
inline void ChooseMenuEntry(HWND page, UINT id) {
    PostMessageW(page, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// The entries of a list box; those that go while it is read are left out.
inline std::vector<std::wstring> ListBoxEntries(HWND list) {
    std::vector<std::wstring> entries;
    int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        LRESULT length = SendMessageW(list, LB_GETTEXTLEN, i, 0);
        if (length == LB_ERR) break;
        std::wstring entry(static_cast<size_t>(length) + 1, L'\0');
        length = SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(entry.data()));
        if (length == LB_ERR) break;
        entry.resize(std::min(static_cast<size_t>(length), entry.size() - 1));
        entries.push_back(std::move(entry));
    }
    return entries;
}

// A user's choice of a list box entry, as the list box reports it to its page.
inline void ChooseListBoxEntry(HWND list, int index) {
    SendMessageW(list, LB_SETCURSEL, index, 0);
    PostMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

// The whole text of a control, however long.
inline std::wstring LongTextOf(HWND control) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(std::min<size_t>(copied, length));
    return text;
}

inline void SetText(HWND control, const std::wstring& text) {
    DWORD_PTR ignored;
    SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                        SMTO_ABORTIFHUNG, 5000, &ignored);
}

}  // namespace wq
