#include "components/wq_form_events.h"

#include <commctrl.h>

namespace wq {

TWqFormEvents::TWqFormEvents(ErrorReport& errors, HWND form) : errors_(errors) {
    SetForm(form);
}

TWqFormEvents::~TWqFormEvents() {
    Unhook();
}

void TWqFormEvents::SetForm(HWND form) {
    Unhook();
    if (!form) return;
    if (SetWindowSubclass(form, SubclassProc, reinterpret_cast<UINT_PTR>(this),
                          reinterpret_cast<DWORD_PTR>(this))) {
        form_ = form;
        restored_ = !IsIconic(form);
    }
}

void TWqFormEvents::Unhook() {
    if (form_) RemoveWindowSubclass(form_, SubclassProc, reinterpret_cast<UINT_PTR>(this));
    form_ = nullptr;
}

LRESULT CALLBACK TWqFormEvents::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                             UINT_PTR, DWORD_PTR self) {
    auto* events = reinterpret_cast<TWqFormEvents*>(self);
    if (message == WM_NCDESTROY) {
        events->Unhook();
    } else {
        events->HandleMessage(hwnd, message, wParam);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

void TWqFormEvents::HandleMessage(HWND hwnd, UINT message, WPARAM wParam) {
    switch (message) {
        case WM_SHOWWINDOW:
            if (wParam == TRUE) {
                Raise(OnBeforeShow);
                PostMessageW(hwnd, kAfterShowMessage, 0, 0);
            }
            break;
        case kAfterShowMessage:
            Raise(OnAfterShow);
            break;
        case WM_SYSCOMMAND:
            HandleSysCommand(wParam & 0xFFF0);
            break;
        case WM_SIZE:
            HandleSize(wParam);
            break;
    }
}

void TWqFormEvents::HandleSysCommand(WPARAM command) {
    if (command == SC_MINIMIZE) {
        restored_ = false;
        Raise(OnMinimize);
    } else if (command == SC_RESTORE) {
        // Marked before the window procedure restores the window, so that the
        // WM_SIZE it sends on the way does not report the same restore again.
        restored_ = true;
        Raise(OnRestore);
    }
}

// Restores that do not come as SC_RESTORE (ShowWindow from the tray or a
// hotkey, the task bar) reach the window only as WM_SIZE.
void TWqFormEvents::HandleSize(WPARAM kind) {
    if (kind == SIZE_MINIMIZED) {
        restored_ = false;
    } else if ((kind == SIZE_RESTORED || kind == SIZE_MAXIMIZED) && !restored_) {
        restored_ = true;
        Raise(OnRestore);
    }
}

void TWqFormEvents::Raise(const NotifyEvent& event) {
    if (!event) return;
    // No exception may unwind through the window system's frames.
    try {
        event(form_);
    } catch (...) {
        errors_.Show(DescribeCurrentException());
    }
}

}  // namespace wq
