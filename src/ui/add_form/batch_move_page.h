// Page 4 of the add and edit dialog, batch move (SELSHIFT): the rows of the
// list the main window shows, with check boxes, and the move of the checked
// ones into a chosen list.
#pragma once

#include "core/add_form/batch_move.h"
#include "ui/add_form/add_form_page.h"
#include "ui/add_form/bar_list_boxes.h"
#include "ui/add_form/checked_row_list.h"

namespace wq::ui {

class BatchMovePage final : public AddFormPage {
  public:
    explicit BatchMovePage(AddFormContext& context);

    // The boxes filled anew and the main window's rows copied in, every one
    // checked, with "正选" chosen.
    void Prepare() override;

  protected:
    void OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    LRESULT OnNotify(const NMHDR& header) override;

  private:
    void CheckAllClick(bool checked);  // "正选" and "反选"
    void MSHIFTLISTChange();
    void OKSHIFTClick();  // "转移"

    BatchMove move_;
    BarListBoxes boxes_;
    CheckedRowList shifts_;  // Shifts
};

}  // namespace wq::ui
