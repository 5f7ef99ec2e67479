// One slot of the run-list pop-up, class "TRunListSlot": the icon of a recent
// run in a frame that is sunken, or raised while the slot is chosen. Its text
// is the slot's hint. It tells its owner when the mouse moves over it or
// leaves it and when it is clicked.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/sys_icons.h"
#include "ui/window.h"

namespace wq::ui {

class RunListSlot final : public Window {
  public:
    struct Events {
        std::function<void(size_t slot)> mouseMove;
        std::function<void(size_t slot)> mouseLeave;
        std::function<void(size_t slot)> click;
    };

    RunListSlot(ErrorReport& errors, size_t index, Events events)
        : Window(errors), index_(index), events_(std::move(events)) {}
    bool Create(HWND parent, int controlId);

    void SetRun(const std::wstring& hint, UniqueIcon icon);
    void SetRaised(bool raised);

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void OnMouseMove();
    void OnButtonDown();
    void OnButtonUp(POINT client);

    size_t index_;
    Events events_;
    UniqueIcon icon_;
    bool raised_ = false;
    bool pressed_ = false;  // the button went down here and is still down
};

}  // namespace wq::ui
