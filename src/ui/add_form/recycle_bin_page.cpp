/*
 * Runs the recycle-bin page: RecycleBin holds the rows read from the store, CheckedRowList shows
 * them, and BarListBoxes give the bar and list that rows are restored into. Every change goes
 * through bin_ first, and the list is then shown again from bin_.Rows(). ShowRestored passes what
 * a restore added on to the main window's item list, side bar and list menus, then shows the
 * restore's message.
 */
#include "ui/add_form/recycle_bin_page.h"

#include <windowsx.h>

#include "ui/add_form/page_message_box.h"
#include "ui/add_form/recycle_bin_page_ids.h"

namespace wq::ui {
namespace {

// Widths of the four columns at 96 DPI, scaled with the page's DPI each time the page is prepared.
constexpr CheckedRowList::ColumnWidths kColumnWidths = {120, 320, 100, 320};

}  // namespace

RecycleBinPage::RecycleBinPage(AddFormContext& context)
    : AddFormPage(context, AddPage::RepItem),
      bin_(context.app.StoreIni, context.app.ProgramFolder),
      reList_(context.app.Errors,
              [this](size_t row) { bin_.SetChecked(row, !bin_.Rows()[row].checked); }) {}

void RecycleBinPage::OnInitDialog() {
    reList_.Attach(Item(IDC_RE_LIST));
    boxes_.Attach(Item(IDC_RE_BAT_LIST), Item(IDC_RE_LIST_LIST));
}

void RecycleBinPage::Prepare() {
    boxes_.Fill(context_.app.StoreIni);
    // The rows are loaded before the widths are set and the list is shown, so Show gets the rows
    // just read.
    bin_.Load();
    reList_.SetColumnWidths(kColumnWidths, DpiOf(Handle()));
    reList_.Show(bin_.Rows());
}

bool RecycleBinPage::OnCommand(UINT id, UINT code, HWND control) {
    switch (id) {
        case IDC_RE_BAT_LIST:
            if (code == CBN_SELCHANGE) ReBatListChange();
            // Other notifications from the bar box are consumed without any action.
            return true;
        case IDC_RE_LIST_LIST:
            if (code == CBN_SELCHANGE) boxes_.ListChanged();
            return true;
        case IDC_SRC_BTN:
            SRCBTNClick();
            return true;
        case IDC_CHECK_RC_BTN:
            CheckRCBTNClick();
            return true;
        case IDC_DEL_RC_BTN:
            DelRCBTNClick();
            return true;
        case IDC_CLEAR_RC_BTN:
            CLearRCBTNClick();
            return true;
    }
    return AddFormPage::OnCommand(id, code, control);
}

LRESULT RecycleBinPage::OnNotify(const NMHDR& header) {
    if (header.idFrom != IDC_RE_LIST) return AddFormPage::OnNotify(header);
    if (header.code == NM_RCLICK) {
        // GetMessagePos gives the screen position at the time of the click, where the menu opens.
        DWORD at = GetMessagePos();
        ReListPop({GET_X_LPARAM(at), GET_Y_LPARAM(at)});
    } else {
        // Other notifications from the list, such as check-box toggles, go to reList_.
        reList_.OnNotify(header);
    }
    return 0;
}

void RecycleBinPage::ReBatListChange() {
    boxes_.BarChanged(context_.app.StoreIni);
}

void RecycleBinPage::SRCBTNClick() {
    // Restores the selected row into the chosen bar and list; the shown list is passed so that
    // rows landing in it come back in shownRows.
    ShowRestored(bin_.RestoreRow(reList_.SelectedRow(), Target(), context_.main.CurrentList()));
}

void RecycleBinPage::CheckRCBTNClick() {
    ShowRestored(bin_.RestoreAll(Target(), context_.main.CurrentList()));
}

void RecycleBinPage::DelRCBTNClick() {
    bin_.DeleteRow(reList_.SelectedRow());
    reList_.Show(bin_.Rows());
}

void RecycleBinPage::CLearRCBTNClick() {
    bin_.Clear();
    reList_.Show(bin_.Rows());
}

// The rows' pop-up menu: its entries are the buttons' commands.
void RecycleBinPage::ReListPop(POINT screen) {
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDM_RE_LIST_POP));
    if (!menu) return;
    // Without TPM_RETURNCMD, the chosen entry arrives at the page as WM_COMMAND with a button's
    // id, so OnCommand treats it like that button.
    TrackPopupMenu(GetSubMenu(menu, 0), TPM_RIGHTBUTTON, screen.x, screen.y, 0, Handle(), nullptr);
    // TrackPopupMenu returns only once the menu has closed, so the menu can be destroyed here.
    DestroyMenu(menu);
}

// The main window shows what went into its list and learns of a list that
// a restore added to its bar.
void RecycleBinPage::ShowRestored(const RestoreOutcome& outcome) {
    if (!outcome.shownRows.empty()) context_.main.AppendItems(outcome.shownRows);
    if (const auto& added = outcome.addedList) {
        context_.main.ChangeSideBar(
            [&](SideBarModel& model) { model.AddList(added->bar, added->entry); });
        // A list added to a bar makes the list menus out of date, so they are rebuilt before their
        // next pop-up.
        context_.main.MarkListMenusStale();
    }
    // Rows are shown again before the message box so the list is already current while the message
    // is on screen.
    reList_.Show(bin_.Rows());
    if (outcome.message)
        Message(outcome.message->text, MessageBoxFlags(outcome.message->icon),
                outcome.message->caption);
}

}  // namespace wq::ui
