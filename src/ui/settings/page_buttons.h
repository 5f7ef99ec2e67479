// The column of page buttons on the left of the settings dialog, from its
// template: push-like radio buttons, so that the shown page's stays pressed.
// They are drawn in the look's colours, the chosen one like the header strip.
#pragma once

#include <functional>

#include "ui/dialog_page.h"

namespace wq::ui {

class PageButtons final : public DialogPage {
  public:
    PageButtons(ErrorReport& errors, std::function<void(int page)> pageChosen)
        : DialogPage(errors), pageChosen_(std::move(pageChosen)) {}

    bool Create(HWND dialog);
    void ShowChosen(int page);
    HWND ButtonOf(int page) const;

  private:
    bool OnCommand(UINT id, UINT code, HWND control) override;
    LRESULT OnNotify(const NMHDR& header) override;

    std::function<void(int page)> pageChosen_;
};

}  // namespace wq::ui
