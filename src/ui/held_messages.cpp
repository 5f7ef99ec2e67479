/*
 * Holds command, hotkey and timer messages while holding is on, then reposts them in arrival order
 * on Release. A timer already held is not stored again.
 */
#include "ui/held_messages.h"

#include <algorithm>

namespace wq::ui {
namespace {

// Controls' notifications come with the control's handle and are not held.
bool StartsWork(UINT message, LPARAM lParam) {
    return (message == WM_COMMAND && lParam == 0) || message == WM_HOTKEY || message == WM_TIMER;
}

}  // namespace

bool HeldMessages::Hold(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!holding_ || !StartsWork(message, lParam)) return false;
    // A repeated timer still returns true, so the caller drops that message.
    if (message != WM_TIMER || !HoldsTimer(wParam)) held_.push_back({message, wParam, lParam});
    return true;
}

void HeldMessages::Release(HWND window) {
    holding_ = false;
    for (const Held& held : held_) PostMessageW(window, held.message, held.wParam, held.lParam);
    held_.clear();
}

bool HeldMessages::HoldsTimer(WPARAM timer) const {
    return std::any_of(held_.begin(), held_.end(), [&](const Held& held) {
        return held.message == WM_TIMER && held.wParam == timer;
    });
}

}  // namespace wq::ui
