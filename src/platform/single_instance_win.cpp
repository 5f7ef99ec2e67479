/*
 * Win32 pieces for finding another running copy: a named mutex and a top-level window lookup by
 * class name.
 */
#include <windows.h>

#include "platform/single_instance.h"

namespace wq {

InstanceMutex::InstanceMutex(const wchar_t* name) {
    handle_ = CreateMutexW(nullptr, FALSE, name);
    // CreateMutexW succeeds and reports ERROR_ALREADY_EXISTS when the name already exists. A
    // failed create leaves heldElsewhere false.
    heldElsewhere_ = handle_ && GetLastError() == ERROR_ALREADY_EXISTS;
}

InstanceMutex::~InstanceMutex() {
    if (handle_) CloseHandle(handle_);
}

bool TopLevelWindowExists(const wchar_t* className) {
    return FindWindowW(className, nullptr) != nullptr;
}

void WakeTopLevelWindow(const wchar_t* className, unsigned message, uintptr_t wParam,
                        intptr_t lParam) {
    HWND window = FindWindowW(className, nullptr);
    if (!window) return;
    // The window is restored first so that a minimised window is shown before it is brought
    // forward; SendMessageW blocks until the window answers.
    ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
    SetActiveWindow(window);
    SendMessageW(window, message, wParam, lParam);
}

}  // namespace wq
