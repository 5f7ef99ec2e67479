// Page 6, S_AddItem: adds one item at a time to a list of the bar that the
// settings name for the item's kind, and stays open for the next one.
#pragma once

#include <string>

#include "ui/add_form/add_form_page.h"

namespace wq::ui {

class SingleAddPage final : public AddFormPage {
  public:
    explicit SingleAddPage(AddFormContext& context);

    // ShowAddItemPage without the show: prepares the page for the kind and
    // sets the dialog's SingleAddKind. False, after telling the user, when
    // the settings name no bar for the kind.
    bool Open(SingleItemKind kind);
    std::wstring Caption() const override { return caption_; }

  protected:
    bool OnCommand(UINT id, UINT code, HWND control) override;

  private:
    void AddS_BtnClick();
    void Clears_BtnClick();
    void PEdit_PATHButtonClick();

    std::wstring caption_;
};

}  // namespace wq::ui
