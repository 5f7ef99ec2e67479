// Drives the add and edit dialog of a running Zr_Start.exe from outside: the
// dialog and its pages, their controls, and the message boxes it shows.
#pragma once

#include <windows.h>

#include <dlgs.h>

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

// A box may be seen before it has its caption and texts: they are read once
// it has a caption (every box of the program has one).
inline MessageBoxSeen WaitForMessageBox(DWORD processId, DWORD timeoutMs = kTimeoutMs) {
    MessageBoxSeen seen;
    seen.box = WaitForVisibleWindow(L"#32770", processId, timeoutMs);
    if (seen.box) {
        WaitFor([&] { return !TextOf(seen.box).empty(); }, timeoutMs);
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

// Closes the dialog as its close picture does, and waits for it to go.
inline bool CloseAddForm(HWND addForm) {
    PostMessageW(addForm, WM_CLOSE, 0, 0);
    return WaitFor([&] { return !IsWindowVisible(addForm); });
}

// The entries of a combination box (the system carries its texts across processes).
inline std::vector<std::wstring> ComboItems(HWND combo) {
    std::vector<std::wstring> items;
    int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        std::vector<wchar_t> buffer(static_cast<size_t>(length < 0 ? 0 : length) + 1);
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer.data()));
        items.emplace_back(buffer.data());
    }
    return items;
}

inline void SetText(HWND control, const std::wstring& text) {
    DWORD_PTR ignored;
    SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                        SMTO_ABORTIFHUNG, 5000, &ignored);
}

// The file name field of an open-file dialog: an edit inside the combination
// box cmb13, or the plain edit edt1.
inline HWND FileNameField(HWND dialog) {
    HWND found = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM param) -> BOOL {
            int id = GetDlgCtrlID(child);
            if (ClassOf(child) != L"Edit" || (id != cmb13 && id != edt1)) return TRUE;
            *reinterpret_cast<HWND*>(param) = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Chooses a file in the open-file dialog the program shows next, as typing
// its path and pressing OK does; true when the dialog took it and went.
inline bool ChooseInOpenDialog(DWORD processId, const std::wstring& path) {
    HWND dialog = WaitForVisibleWindow(L"#32770", processId);
    HWND field = dialog ? WaitFor([&] { return FileNameField(dialog); }) : nullptr;
    if (!field) return false;
    SetText(field, path);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    return WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

}  // namespace wq
