// The window thread's side of tests with worker threads: running its messages
// until something holds, and a gate a worker waits at.
#pragma once

#include <windows.h>

#include <functional>

namespace wq {

// Runs the window thread's messages until `done` holds or ten seconds pass.
inline bool PumpUntil(const std::function<bool()>& done) {
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > 10000) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

inline void PumpFor(DWORD milliseconds) {
    DWORD start = GetTickCount();
    PumpUntil([&] { return GetTickCount() - start >= milliseconds; });
}

// A manual-reset event that a worker waits for.
class Gate {
  public:
    Gate() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Gate() { CloseHandle(event_); }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    void Open() { SetEvent(event_); }
    bool WaitOpen() { return WaitForSingleObject(event_, 10000) == WAIT_OBJECT_0; }

  private:
    HANDLE event_;
};

}  // namespace wq
