// Answers a dialog box that the test's own thread shows in a modal loop: a
// second thread waits for the box and acts on it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <thread>

namespace wq::test {

// The first visible dialog box (#32770) of the thread, waiting up to ten seconds.
inline HWND WaitForDialog(DWORD threadId) {
    for (int i = 0; i < 200; ++i) {
        HWND found = nullptr;
        EnumThreadWindows(
            threadId,
            [](HWND window, LPARAM result) -> BOOL {
                wchar_t name[16] = {};
                GetClassNameW(window, name, 16);
                if (std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        if (found) return found;
        Sleep(50);
    }
    return nullptr;
}

class DialogAnswerer {
  public:
    explicit DialogAnswerer(std::function<void(HWND dialog)> answer)
        : thread_([this, answer, owner = GetCurrentThreadId()] {
              dialog_ = WaitForDialog(owner);
              if (dialog_) answer(dialog_);
          }) {}
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;
    ~DialogAnswerer() { Join(); }

    // The dialog that was answered; nullptr when none appeared.
    HWND Join() {
        if (thread_.joinable()) thread_.join();
        return dialog_;
    }

  private:
    HWND dialog_ = nullptr;
    std::thread thread_;
};

inline void PressButton(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace wq::test
