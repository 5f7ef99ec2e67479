// A message-only window that brings work from any thread to the thread that
// created it: Wake() posts a message, and the window calls its handler there.
#pragma once

#include <functional>

#include "ui/window.h"

namespace wq::ui {

class WakeWindow final : public Window {
  public:
    // Creates the window on the calling thread, which must run a message loop.
    WakeWindow(ErrorReport& errors, std::function<void()> woken);

    // Any thread. False when the window is gone or its queue is full.
    bool Wake();

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::function<void()> woken_;
};

}  // namespace wq::ui
