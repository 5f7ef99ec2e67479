/*
 * Trims the process working set, then pumps the messages already waiting on this thread.
 */
#include "platform/working_set.h"

#include <windows.h>

namespace wq {

void TrimWorkingSet() {
    // Passing -1 for both sizes asks the system to remove as many pages as it can.
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // WM_QUIT is posted again with its exit code and pumping stops, so the main loop still
            // receives it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace wq
