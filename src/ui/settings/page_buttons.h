// The column of page buttons on the left of the settings dialog, from its
// template: push-like radio buttons, so that the shown page's stays pressed.
#pragma once

#include <functional>

#include "ui/dialog_page.h"

namespace wq::ui {

class PageButtons final : public DialogPage {
  public:
    struct Events {
        std::function<void(int page)> pageChosen;
        std::function<void()> cancel;  // Esc
    };

    PageButtons(ErrorReport& errors, Events events)
        : DialogPage(errors), events_(std::move(events)) {}

    bool Create(HWND dialog);
    void ShowChosen(int page);
    HWND ButtonOf(int page) const;

  private:
    bool OnCommand(UINT id, UINT code, HWND control) override;

    Events events_;
};

}  // namespace wq::ui
