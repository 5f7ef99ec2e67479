// A report list view of item rows with check boxes, drawn on demand from the
// rows of a page's model: ten thousand rows cost no more to show than ten.
// The rows and their marks stay the model's; a click on a check box, or the
// space bar on the focused row, asks the owner to turn that row's mark over.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/add_form/page_message.h"
#include "platform/error_report.h"
#include "ui/control_subclass.h"
#include "ui/ui_metrics.h"

namespace wq::ui {

class CheckedRowList {
  public:
    using ToggleEvent = std::function<void(size_t row)>;
    // Name, target, arguments, icon file: pixels at 96 DPI.
    using ColumnWidths = std::array<int, 4>;

    CheckedRowList(ErrorReport& errors, ToggleEvent toggle)
        : errors_(errors), toggle_(std::move(toggle)) {}
    CheckedRowList(const CheckedRowList&) = delete;
    CheckedRowList& operator=(const CheckedRowList&) = delete;

    // The page's list view, made from its template with LVS_OWNERDATA.
    void Attach(HWND view);
    void SetColumnWidths(const ColumnWidths& widths, Dpi dpi);
    // The rows to show from now on; the model keeps them and calls again
    // when their number changes. No row stays selected.
    void Show(const std::vector<CheckedRow>& rows);
    std::optional<size_t> SelectedRow() const;

    // LVN_GETDISPINFO of the view; the other notifications are the page's.
    void OnNotify(const NMHDR& header);

  private:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool ClickAt(POINT client);
    void Toggle(size_t row);
    void OnGetDispInfo(NMLVDISPINFOW& info) const;

    ErrorReport& errors_;
    ToggleEvent toggle_;
    HWND view_ = nullptr;
    const std::vector<CheckedRow>* rows_ = nullptr;
    ControlSubclass subclass_{errors_, [this](UINT message, WPARAM wParam, LPARAM lParam) {
                                  return HandleMessage(message, wParam, lParam);
                              }};
};

}  // namespace wq::ui
