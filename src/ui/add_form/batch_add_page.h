// Page 1, AddLinks: collects pending rows, typed, browsed, picked many at a
// time or handed over by the desktop notification, and writes them all into
// one chosen list in one step. The rows stay while the dialog is hidden.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "core/launch/run_item.h"
#include "ui/add_form/add_form_page.h"
#include "ui/control_hints.h"

namespace wq::ui {

class BatchAddPage final : public AddFormPage {
  public:
    explicit BatchAddPage(AddFormContext& context);
    ~BatchAddPage() override;

    std::wstring Caption() const override;
    // By the dialog's BatchAddKind; the pending rows are kept.
    void Prepare() override;
    // Appends a pending row: caption = name, then arguments, then target.
    void AddToItem(const std::wstring& target, const std::wstring& name,
                   const std::wstring& arguments);

  protected:
    void OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    LRESULT OnNotify(const NMHDR& header) override;

  private:
    void SecList_Change();
    void Button_AddLnkClick();
    void Edit_LnkPathButtonClick();
    void VolImportClick();
    void Delete2Click();
    void DelAllClick();
    void AddFilesClick();
    void FilesContextMenu();
    void FilesGetDispInfo(const NMLVDISPINFOW& info) const;
    void ShowRows();
    void AddColumns(HWND files);

    std::vector<ItemRow> rows_;
    HMENU filesMenu_ = nullptr;
    ControlHints hints_;
};

}  // namespace wq::ui
