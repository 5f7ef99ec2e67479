/*
 * Edits one item. Prepare copies the main window's edited item into four fields and into the
 * ItemEditModel. Typing in any field or a click in the name or arguments field marks the model
 * modified. Save hands the model and the current field texts to SaveItemEdit. A refusal is shown
 * and the name field is focused with its text selected; otherwise any saved row updates the main
 * window, and the dialog closes.
 */
#include "ui/add_form/edit_item_page.h"

#include <commctrl.h>

#include "platform/file_dialogs.h"
#include "ui/add_form/add_form.h"
#include "ui/add_form/edit_item_page_ids.h"

namespace wq::ui {
namespace {

// The subclass id that, together with FieldProc, picks out this subclass when it is removed.
constexpr UINT_PTR kFieldSubclass = 1;

}  // namespace

EditItemPage::EditItemPage(AddFormContext& context) : AddFormPage(context, AddPage::EditItem) {}

// A click into the name or the arguments field counts as an edit.
void EditItemPage::OnInitDialog() {
    for (int id : {IDC_EDIT_ITEM_NAME, IDC_EDIT_ITEM_AGE})
        SetWindowSubclass(Item(id), FieldProc, kFieldSubclass, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK EditItemPage::FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR page) {
    if (message == WM_LBUTTONDOWN) reinterpret_cast<EditItemPage*>(page)->ItemEditChange();
    // The subclass removes itself as the field is destroyed, and the message still reaches
    // DefSubclassProc.
    if (message == WM_NCDESTROY) RemoveWindowSubclass(field, FieldProc, kFieldSubclass);
    return DefSubclassProc(field, message, wParam, lParam);
}

// The fields' change events fire while they are filled; the flag is cleared after them.
void EditItemPage::Prepare() {
    const ItemRow& row = context_.main.EditedItem();
    SetItemText(IDC_ITEM_EDIT, row.Target);
    SetItemText(IDC_EDIT_ITEM_NAME, row.Name);
    SetItemText(IDC_EDIT_ITEM_AGE, row.Arguments);
    SetItemText(IDC_EDIT_ITEM_ICON, row.IconFile);
    // Fill must stay after the texts are set, because each SetItemText fires EN_CHANGE and marks
    // the model.
    model_.Fill(row);
}

bool EditItemPage::OnCommand(UINT id, UINT code, HWND control) {
    // EN_CHANGE from any field counts, including the address and icon fields that the pickers
    // fill.
    if (code == EN_CHANGE) {
        ItemEditChange();
        return true;
    }
    if (code != BN_CLICKED) return AddFormPage::OnCommand(id, code, control);
    switch (id) {
        case IDC_ITEM_EDIT_BUTTON:
            ItemEditButtonClick();
            return true;
        case IDC_EDIT_ITEM_ICON_BUTTON:
            EditItemIconButtonClick();
            return true;
        case IDC_SAVE_EDIT_BTN:
            SaveEditBtnClick();
            return true;
    }
    return AddFormPage::OnCommand(id, code, control);
}

void EditItemPage::ItemEditChange() {
    model_.MarkModified();
}

void EditItemPage::ItemEditButtonClick() {
    std::vector<std::wstring> chosen = OpenFiles({Handle(), L"Exe   File|*.exe", L"", L""});
    // Only the first file chosen is used.
    if (!chosen.empty()) SetItemText(IDC_ITEM_EDIT, chosen.front());
}

void EditItemPage::EditItemIconButtonClick() {
    std::vector<std::wstring> chosen =
        OpenFiles({Handle(), L"ICO      FILE|*.ico", L"", iconPicked_});
    if (chosen.empty()) return;
    // Remembered so that the next icon picker proposes it.
    iconPicked_ = chosen.front();
    SetItemText(IDC_EDIT_ITEM_ICON, iconPicked_);
}

// The dialog closes once the item is written, or when nothing was touched; a
// refusal leaves it open for another name.
void EditItemPage::SaveEditBtnClick() {
    // The fields are read at save time, so edits made after Prepare are what get saved.
    ItemEditSave save = SaveItemEdit(model_, Fields(), context_.main.CurrentList());
    if (save.refusal) {
        Message(*save.refusal, MB_ICONWARNING | MB_OK, L"警告");
        HWND name = Item(IDC_EDIT_ITEM_NAME);
        SetFocus(name);
        // The name's whole text is selected, so typing replaces it.
        SendMessageW(name, EM_SETSEL, 0, -1);
        return;
    }
    // When nothing was saved, the dialog still closes without touching the main window.
    if (save.saved) context_.main.UpdateEditedItem(*save.saved);
    context_.form.Close();
}

ItemRow EditItemPage::Fields() const {
    return {ItemText(IDC_EDIT_ITEM_NAME), ItemText(IDC_ITEM_EDIT), ItemText(IDC_EDIT_ITEM_AGE),
            ItemText(IDC_EDIT_ITEM_ICON)};
}

}  // namespace wq::ui
