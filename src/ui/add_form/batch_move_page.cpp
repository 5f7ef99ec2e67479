/*
 * Connects the batch-move page's controls to a BatchMove model. Prepare fills the bar and list
 * boxes, copies the main window's rows into the model and points the checked list view at the
 * model's rows. The view reads those rows by reference, so the page calls Show again after Load
 * and after a completed move. OK asks the model to move the checked rows into the chosen bar and
 * list. When the model reports the move done, the page drops those rows from the main window and
 * closes the dialog.
 */
#include "ui/add_form/batch_move_page.h"

#include "ui/add_form/add_form.h"
#include "ui/add_form/batch_move_page_ids.h"
#include "ui/add_form/page_message_box.h"

namespace wq::ui {
namespace {

constexpr CheckedRowList::ColumnWidths kColumnWidths = {120, 260, 70, 260};

}  // namespace

// The list view's toggle event flips the model's mark for the row it names, so the marks live only
// in move_ and the view merely redraws them.
BatchMovePage::BatchMovePage(AddFormContext& context)
    : AddFormPage(context, AddPage::SELSHIFT),
      move_(context.app.StoreIni, context.app.ProgramFolder),
      shifts_(context.app.Errors,
              [this](size_t row) { move_.SetChecked(row, !move_.Rows()[row].checked); }) {}

void BatchMovePage::OnInitDialog() {
    shifts_.Attach(Item(IDC_SHIFTS));
    boxes_.Attach(Item(IDC_MSHIFT_LIST), Item(IDC_SSHIFT_LIST));
}

void BatchMovePage::Prepare() {
    shifts_.SetColumnWidths(kColumnWidths, DpiOf(Handle()));
    boxes_.Fill(context_.app.StoreIni);
    move_.Load(context_.main.ItemRows());
    // Show comes after Load because Load can change the number of rows the view counts.
    shifts_.Show(move_.Rows());
    // The radio pair goes back to select-all, whichever button was left pressed when the page was
    // last shown.
    CheckRadioButton(Handle(), IDC_SELECT_ALL, IDC_SELECT_NONE, IDC_SELECT_ALL);
}

bool BatchMovePage::OnCommand(UINT id, UINT code, HWND control) {
    switch (id) {
        case IDC_SELECT_ALL:
        case IDC_SELECT_NONE:
            // Both radio buttons share one handler, and the button's id tells it which way to set
            // every mark.
            if (code == BN_CLICKED) CheckAllClick(id == IDC_SELECT_ALL);
            // Other notification codes from these controls are swallowed too, so none of them
            // reaches the base page.
            return true;
        case IDC_MSHIFT_LIST:
            if (code == CBN_SELCHANGE) MSHIFTLISTChange();
            return true;
        case IDC_SSHIFT_LIST:
            if (code == CBN_SELCHANGE) boxes_.ListChanged();
            return true;
        case IDC_OK_SHIFT:
            OKSHIFTClick();
            return true;
    }
    return AddFormPage::OnCommand(id, code, control);
}

LRESULT BatchMovePage::OnNotify(const NMHDR& header) {
    // Notifications from any other control go to the base page, and the list's own handling always
    // answers 0.
    if (header.idFrom != IDC_SHIFTS) return AddFormPage::OnNotify(header);
    shifts_.OnNotify(header);
    return 0;
}

void BatchMovePage::CheckAllClick(bool checked) {
    move_.CheckAll(checked);
    // No erase is needed: the virtual view asks again for each visible mark through
    // LVN_GETDISPINFO.
    InvalidateRect(Item(IDC_SHIFTS), nullptr, FALSE);
}

void BatchMovePage::MSHIFTLISTChange() {
    // The list box depends on the chosen bar, so it is refilled from the store.
    boxes_.BarChanged(context_.app.StoreIni);
}

// After the move the main window's view loses the moved rows, and the
// dialog closes once the user has read the message.
void BatchMovePage::OKSHIFTClick() {
    MoveOutcome outcome = move_.Move(context_.main.CurrentList(), boxes_.Bar(), boxes_.List());
    if (outcome.done) {
        context_.main.RemoveItems(outcome.moved);
        // Show runs again because the move changes the model's row count, which the view must be
        // told.
        shifts_.Show(move_.Rows());
    }
    Message(outcome.message.text, MessageBoxFlags(outcome.message.icon), outcome.message.caption);
    if (outcome.done) context_.form.Close();
}

}  // namespace wq::ui
