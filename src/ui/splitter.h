// The splitter between the side bar and the list column: dragging it asks
// the owner for a new side bar width.
#pragma once

#include <windows.h>

#include <functional>

#include "ui/window.h"

namespace wq::ui {

class Splitter final : public Window {
  public:
    // Called while dragging with the wanted distance of the splitter's left
    // edge from the parent's left edge.
    using Moved = std::function<void(int left)>;

    Splitter(ErrorReport& errors, Moved moved) : Window(errors), moved_(std::move(moved)) {}
    bool Create(HWND parent, int controlId);

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void OnButtonDown(int x);
    void OnMouseMove(int x);

    Moved moved_;
    int grabOffset_ = 0;
    bool dragging_ = false;
};

}  // namespace wq::ui
