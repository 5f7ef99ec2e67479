/*
 * Open readies the page for one item kind. It reads the bar that the settings name for that kind
 * and fills the list chooser from the store. It enables the arguments field only for applications,
 * hides the browse button for web items, and records the kind in the dialog's state. AddS_BtnClick
 * passes the entered fields to PlanSingleAdd, which returns either a refusal message or an item
 * with its list. The item is written, shown in the main window if that list is on screen, and the
 * fields are emptied for the next entry. The browse button picks a program or a folder, according
 * to the recorded kind.
 */
#include "ui/add_form/single_add_page.h"

#include "ui/add_form/add_form.h"
#include "ui/add_form/item_fields.h"
#include "ui/add_form/single_add_page_ids.h"

namespace wq::ui {
namespace {

// How long, in milliseconds, the hint to keep adding stays beside the add button.
constexpr UINT kHintMilliseconds = 3000;

}  // namespace

SingleAddPage::SingleAddPage(AddFormContext& context) : AddFormPage(context, AddPage::S_AddItem) {}

bool SingleAddPage::Open(SingleItemKind kind) {
    std::wstring bar = SingleAddBar(context_.app.ConfigIni, kind);
    if (bar.empty()) {
        // The dialog is not shown: the main window owns the message.
        MessageBoxW(context_.main.MainWindow(), L"添加大项为空, 请先在软件设置内设置完.",
                    kApplicationTitle, MB_ICONERROR | MB_OK);
        return false;
    }
    caption_ = SingleAddCaption(kind);
    // A bar without lists leaves the chooser empty, never showing another bar's.
    FillDropDown(Item(IDC_SEL_ITEM), ReadListNames(context_.app.StoreIni, bar));
    EnableWindow(Item(IDC_EDIT_ARG), kind == SingleItemKind::Application);
    ShowWindow(Item(IDC_PEDIT_PATH_BUTTON), kind == SingleItemKind::Web ? SW_HIDE : SW_SHOW);
    Clears_BtnClick();
    // The add and browse handlers read the kind from here, not from the page's controls.
    context_.form.SingleAddKind = kind;
    return true;
}

bool SingleAddPage::OnCommand(UINT id, UINT code, HWND control) {
    // Only button clicks are handled here; every other notification goes to the base page.
    if (code != BN_CLICKED) return AddFormPage::OnCommand(id, code, control);
    switch (id) {
        case IDC_ADDS_BTN:
            AddS_BtnClick();
            return true;
        case IDC_CLEARS_BTN:
            Clears_BtnClick();
            return true;
        case IDC_PEDIT_PATH_BUTTON:
            PEdit_PATHButtonClick();
            return true;
    }
    return AddFormPage::OnCommand(id, code, control);
}

void SingleAddPage::AddS_BtnClick() {
    AppContext& app = context_.app;
    ItemPlan plan = PlanSingleAdd(
        {context_.form.SingleAddKind, ItemText(IDC_PEDIT_PATH), ItemText(IDC_EDIT_ITEMNAME),
         ItemText(IDC_EDIT_ARG), ItemText(IDC_SEL_ITEM)},
        app.ConfigIni, app.StoreIni, app.ProgramFolder, SystemEntryProbes(app.ProgramFolder));
    if (plan.refusal) {
        Message(*plan.refusal, MB_ICONERROR | MB_OK);
        return;
    }
    const ItemRow& item = plan.item;
    WriteItem({plan.list.FileName, plan.list.Name, item.Name, item.Arguments, item.Target});
    // The main window's rows change only when it is showing the list the item was written to.
    if (SameList(plan.list, context_.main.CurrentList())) context_.main.AppendItems({item});
    context_.main.ShowHint(Item(IDC_ADDS_BTN), L"您可以继续添加.", kHintMilliseconds);
    // Clearing after a successful add keeps the chosen list, so several items can go to the same
    // list one after another.
    Clears_BtnClick();
}

// Empties the three entry fields; the chosen list stays.
void SingleAddPage::Clears_BtnClick() {
    for (int id : {IDC_PEDIT_PATH, IDC_EDIT_ITEMNAME, IDC_EDIT_ARG}) SetItemText(id, L"");
}

void SingleAddPage::PEdit_PATHButtonClick() {
    const EntryFields fields{Handle(), IDC_PEDIT_PATH, IDC_EDIT_ITEMNAME, IDC_EDIT_ARG};
    switch (context_.form.SingleAddKind) {
        case SingleItemKind::Application:
            BrowseProgram(fields, SystemEntryProbes(context_.app.ProgramFolder));
            break;
        case SingleItemKind::Folder:
            BrowseFolder(fields);
            break;
        // Open hides the browse button for web items, so there is nothing to pick here.
        case SingleItemKind::Web:
            break;
    }
}

}  // namespace wq::ui
