// What would start other work in a window while it is busy with one job:
// its menus' and accelerators' commands, its hotkeys and its timers. From
// Begin to Release they are kept, then posted to the window again.
#pragma once

#include <windows.h>

#include <vector>

namespace wq::ui {

class HeldMessages {
  public:
    void Begin() { holding_ = true; }
    // True when holding and the message is one to hold; it is then kept. A
    // timer that fires again while held is kept once.
    bool Hold(UINT message, WPARAM wParam, LPARAM lParam);
    // Ends the holding and posts what was held to `window`, in the order it came.
    void Release(HWND window);

  private:
    struct Held {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    bool HoldsTimer(WPARAM timer) const;

    bool holding_ = false;
    std::vector<Held> held_;
};

}  // namespace wq::ui
