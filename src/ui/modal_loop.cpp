/*
 * Runs a nested message loop for a dialog while its owner is disabled, and hides the dialog with
 * its owner enabled first.
 */
#include "ui/modal_loop.h"

namespace wq::ui {

void RunModal(HWND dialog, HWND focus, const std::function<bool(MSG& message)>& translate) {
    HWND owner = GetWindow(dialog, GW_OWNER);
    EnableWindow(owner, FALSE);
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    SetFocus(focus);
    MSG message;
    while (IsWindowVisible(dialog)) {
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // GetMessageW returns 0 on WM_QUIT, whose exit code is posted again; -1 is an error
            // that only ends the loop.
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (translate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The owner is enabled again however the loop ended.
    EnableWindow(owner, TRUE);
}

bool HideModal(HWND dialog) {
    if (!IsWindowVisible(dialog)) return false;
    EnableWindow(GetWindow(dialog, GW_OWNER), TRUE);
    ShowWindow(dialog, SW_HIDE);
    return true;
}

}  // namespace wq::ui
