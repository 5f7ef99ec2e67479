// Drives the add and edit dialog of a running Zr_Start.exe from outside: the
// dialog and its pages, their controls, and the message boxes it shows.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "main_window_fixture.h"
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

// A choice in a drop-down list, reported to its page as the user's choice is.
inline void ChooseEntry(HWND box, int index) {
    DWORD_PTR ignored;
    SendMessageTimeoutW(box, CB_SETCURSEL, index, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    SendMessageTimeoutW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(box), SMTO_ABORTIFHUNG, kTimeoutMs, &ignored);
}

inline std::vector<std::wstring> Entries(HWND box) {
    std::vector<std::wstring> entries;
    int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::vector<wchar_t> buffer(static_cast<size_t>(SendMessageW(box, CB_GETLBTEXTLEN, i, 0)) +
                                    1);
        SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer.data()));
        entries.emplace_back(buffer.data());
    }
    return entries;
}

// A report list view of a page with check boxes, read and worked from
// outside: the messages that carry pointers use memory in the program.
class PageListView {
  public:
    PageListView(HANDLE process, HWND view) : process_(process), view_(view) {}
    HWND Handle() const { return view_; }

    int Count() const { return static_cast<int>(SendMessageW(view_, LVM_GETITEMCOUNT, 0, 0)); }
    std::wstring Text(int row, int column) const {
        constexpr size_t kChars = 1024;
        RemoteBuffer buffer(process_, sizeof(LVITEMW) + kChars * sizeof(wchar_t));
        LVITEMW item{};
        item.iSubItem = column;
        item.cchTextMax = kChars;
        item.pszText = reinterpret_cast<wchar_t*>(buffer.Address() + sizeof(LVITEMW));
        buffer.Write(0, &item, sizeof(item));
        LRESULT length =
            SendMessageW(view_, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(buffer.Address()));
        std::wstring text(static_cast<size_t>(length), L'\0');
        buffer.Read(sizeof(LVITEMW), text.data(), text.size() * sizeof(wchar_t));
        return text;
    }
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        for (int i = 0; i < Count(); ++i) names.push_back(Text(i, 0));
        return names;
    }
    bool Checked(int row) const {
        UINT state =
            static_cast<UINT>(SendMessageW(view_, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
        return (state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
    }
    std::vector<bool> Marks() const {
        std::vector<bool> marks;
        for (int i = 0; i < Count(); ++i) marks.push_back(Checked(i));
        return marks;
    }
    // The row alone selected and focused.
    void Select(int row) const {
        SetState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        SetState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // The space bar on the row, focused first.
    void PressSpaceOn(int row) const {
        Select(row);
        DWORD_PTR ignored;
        SendMessageTimeoutW(view_, WM_KEYDOWN, VK_SPACE, 1, SMTO_ABORTIFHUNG, 5000, &ignored);
    }
    // The centre of the row's caption, in screen pixels.
    POINT RowCentre(int row) const {
        RemoteBuffer buffer(process_, sizeof(RECT));
        RECT rect{LVIR_LABEL, 0, 0, 0};
        buffer.Write(0, &rect, sizeof(rect));
        SendMessageW(view_, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(buffer.Address()));
        buffer.Read(0, &rect, sizeof(rect));
        POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ClientToScreen(view_, &centre);
        return centre;
    }
    // A click on the row's check box, found by the view's own hit test.
    bool ClickCheckBox(int row) const {
        RemoteBuffer buffer(process_, sizeof(LVHITTESTINFO));
        RECT bounds{LVIR_BOUNDS, 0, 0, 0};
        buffer.Write(0, &bounds, sizeof(bounds));
        SendMessageW(view_, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(buffer.Address()));
        buffer.Read(0, &bounds, sizeof(bounds));
        for (int x = bounds.left; x < bounds.left + 64; ++x) {
            LVHITTESTINFO hit{};
            hit.pt = {x, (bounds.top + bounds.bottom) / 2};
            buffer.Write(0, &hit, sizeof(hit));
            SendMessageW(view_, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(buffer.Address()));
            buffer.Read(0, &hit, sizeof(hit));
            if (hit.iItem != row || !(hit.flags & LVHT_ONITEMSTATEICON)) continue;
            LPARAM at = MAKELPARAM(hit.pt.x, hit.pt.y);
            DWORD_PTR ignored;
            SendMessageTimeoutW(view_, WM_LBUTTONDOWN, MK_LBUTTON, at, SMTO_ABORTIFHUNG, 5000,
                                &ignored);
            SendMessageTimeoutW(view_, WM_LBUTTONUP, 0, at, SMTO_ABORTIFHUNG, 5000, &ignored);
            return true;
        }
        return false;
    }

  private:
    void SetState(int row, UINT state, UINT mask) const {
        RemoteBuffer buffer(process_, sizeof(LVITEMW));
        LVITEMW item{};
        item.stateMask = mask;
        item.state = state;
        buffer.Write(0, &item, sizeof(item));
        SendMessageW(view_, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(buffer.Address()));
    }

    HANDLE process_;
    HWND view_;
};

inline void SetText(HWND control, const std::wstring& text) {
    DWORD_PTR ignored;
    SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                        SMTO_ABORTIFHUNG, 5000, &ignored);
}

}  // namespace wq
