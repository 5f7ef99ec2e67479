/*
 * A message-only window runs the woken_ callback on the thread that created it: Wake posts a
 * private message, and the handler calls woken_ when that thread's loop delivers it. PostMessage
 * may be called from any thread, so this moves work onto that thread.
 */
#include "ui/wake_window.h"

namespace wq::ui {
namespace {

constexpr wchar_t kClassName[] = L"WqWakeWindow";
constexpr UINT kWake = WM_APP + 1;

}  // namespace

WakeWindow::WakeWindow(ErrorReport& errors, std::function<void()> woken)
    : Window(errors), woken_(std::move(woken)) {
    Register({kClassName});
    CreateFrame(kClassName, L"", 0, 0, HWND_MESSAGE);
}

bool WakeWindow::Wake() {
    // True once the message is queued; each queued message runs woken_ once.
    return PostMessageW(Handle(), kWake, 0, 0) != FALSE;
}

LRESULT WakeWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kWake) {
        woken_();
        return 0;
    }
    return DefaultHandler(message, wParam, lParam);
}

}  // namespace wq::ui
