// Page 5, EditItem: edits the name, address, arguments and icon file of the
// main window's selected item (EditedItem) and writes them over the item in
// the shown list.
#pragma once

#include <string>

#include "core/add_form/item_edit.h"
#include "ui/add_form/add_form_page.h"

namespace wq::ui {

class EditItemPage final : public AddFormPage {
  public:
    explicit EditItemPage(AddFormContext& context);

    // Fills the fields from EditedItem; nothing is modified yet.
    void Prepare() override;

  protected:
    void OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

  private:
    static LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR page);

    void ItemEditChange();
    void ItemEditButtonClick();
    void EditItemIconButtonClick();
    void SaveEditBtnClick();
    ItemRow Fields() const;

    ItemEditModel model_;
    std::wstring iconPicked_;  // the icon picker proposes the file it gave last
};

}  // namespace wq::ui
