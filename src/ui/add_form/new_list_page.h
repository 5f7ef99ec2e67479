// Page 0 of the add and edit dialog, NewListTab: creates a list in a bar,
// and the bar too when its name is new.
#pragma once

#include "core/add_form/bar_editing.h"
#include "ui/add_form/add_form_page.h"
#include "ui/add_form/icon_picture.h"

namespace wq::ui {

class NewListPage final : public AddFormPage {
  public:
    explicit NewListPage(AddFormContext& context) : AddFormPage(context, AddPage::NewListTab) {}

    // Fills the bar box, chooses its first bar and, once the dialog is up,
    // points the hint at the box.
    void Prepare() override;

  protected:
    void OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void AddBtnClick();
    void BARICOEDITButtonClick();
    void ShowHint();
    // The keys of [BarList]; the box's text stays as it was.
    void FillSecList();

    IconPicture barImg_;
};

}  // namespace wq::ui
