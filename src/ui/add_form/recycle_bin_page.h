// Page 7 of the add and edit dialog, the recycle bin (RepItem): the items the
// main window deleted into [RestoreList], put back into a chosen list or
// deleted for good.
#pragma once

#include "core/add_form/recycle_bin.h"
#include "ui/add_form/add_form_page.h"
#include "ui/add_form/bar_list_boxes.h"
#include "ui/add_form/checked_row_list.h"

namespace wq::ui {

class RecycleBinPage final : public AddFormPage {
  public:
    explicit RecycleBinPage(AddFormContext& context);

    // The bar and list boxes filled anew and the rows loaded from the store,
    // every one checked.
    void Prepare() override;

  protected:
    void OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    LRESULT OnNotify(const NMHDR& header) override;

  private:
    void ReBatListChange();
    void SRCBTNClick();      // "还原"
    void CheckRCBTNClick();  // "还原选中"
    void DelRCBTNClick();    // "完全删除"
    void CLearRCBTNClick();  // "完全清空"
    void ReListPop(POINT screen);
    void ShowRestored(const RestoreOutcome& outcome);
    RestoreTarget Target() const { return {boxes_.Bar(), boxes_.List()}; }

    RecycleBin bin_;
    BarListBoxes boxes_;
    CheckedRowList reList_;  // ReList
};

}  // namespace wq::ui
