// Drives the add and edit dialog of a running Zr_Start.exe from outside: the
// dialog and its pages, their controls, and the message boxes it shows.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>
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

// A mouse click into a control, as the control takes it.
inline void ClickInto(HWND control) {
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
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

// An entry of a pop-up menu chosen, as the menu reports it to its window.
inline void ChooseMenuEntry(HWND window, int id) {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// The entries of a combo box, in order.
inline std::vector<std::wstring> ComboEntries(HWND box) {
    std::vector<std::wstring> entries;
    int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring text(static_cast<size_t>(SendMessageW(box, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        text.resize(static_cast<size_t>(
            SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        entries.push_back(text);
    }
    return entries;
}

// Picks an entry of a drop-down list as the user would: its owner hears of the change.
inline void SelectComboEntry(HWND box, int index) {
    SendMessageW(box, CB_SETCURSEL, index, 0);
    SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));
}

// The texts of a report list view of the program, row by row and column by
// column, read through memory in the program's process.
inline std::vector<std::vector<std::wstring>> ListViewTexts(HANDLE process, HWND list,
                                                            int columns) {
    constexpr size_t kChars = 1024;
    RemoteBuffer buffer(process, sizeof(LVITEMW) + kChars * sizeof(wchar_t));
    std::vector<std::vector<std::wstring>> rows;
    int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        std::vector<std::wstring>& texts = rows.emplace_back();
        for (int column = 0; column < columns; ++column) {
            LVITEMW item{};
            item.iSubItem = column;
            item.cchTextMax = kChars;
            item.pszText = reinterpret_cast<wchar_t*>(buffer.Address() + sizeof(LVITEMW));
            buffer.Write(0, &item, sizeof(item));
            LRESULT length = SendMessageW(list, LVM_GETITEMTEXTW, row,
                                          reinterpret_cast<LPARAM>(buffer.Address()));
            std::wstring& text = texts.emplace_back(static_cast<size_t>(length), L'\0');
            buffer.Read(sizeof(LVITEMW), text.data(), text.size() * sizeof(wchar_t));
        }
    }
    return rows;
}

// Selects one row of a list view of the program, and no other.
inline void SelectListViewRow(HANDLE process, HWND list, int row) {
    RemoteBuffer buffer(process, sizeof(LVITEMW));
    for (int target : {-1, row}) {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = target == row ? LVIS_SELECTED | LVIS_FOCUSED : 0;
        buffer.Write(0, &item, sizeof(item));
        SendMessageW(list, LVM_SETITEMSTATE, target, reinterpret_cast<LPARAM>(buffer.Address()));
    }
}

// The program's open-file dialog: goes to the folder, then chooses the
// files, as a user types them into its file name field and presses Open.
// Open is pressed again while the dialog, still starting, ignores it.
inline bool ChooseFiles(DWORD processId, const std::wstring& folder,
                        const std::vector<std::wstring>& names) {
    HWND dialog = WaitForVisibleWindow(L"#32770", processId);
    if (!dialog) return false;
    // cmb13 in the system's dialog, edt1 in Wine's.
    HWND field = GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
    auto open = [&](const std::wstring& text, auto done) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            SetText(field, text);
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
            if (WaitFor(done, 3000)) return true;
        }
        return false;
    };
    // In the folder, the look-in box shows its name.
    std::wstring name = folder.substr(0, folder.find_last_not_of(L'\\') + 1);
    name = name.substr(name.find_last_of(L'\\') + 1);
    auto inFolder = [&] { return TextOf(GetDlgItem(dialog, cmb2)) == name; };
    if (!inFolder() && !open(folder, inFolder)) return false;
    std::wstring text = names.size() == 1 ? names.front() : L"";
    if (names.size() > 1)
        for (const std::wstring& file : names) text += L"\"" + file + L"\" ";
    return open(text, [&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

}  // namespace wq
