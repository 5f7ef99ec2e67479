/*
 * File names posted from any thread go into a locked queue, and a message-only window on the
 * creating thread is woken to drain that queue there. Create passes the mailbox pointer through
 * window creation into GWLP_USERDATA. The destructor clears that pointer before posting WM_CLOSE,
 * so a wake that arrives later finds null and delivers nothing.
 */
#include "modules/monitoring/main_thread_mailbox.h"

namespace wq::monitoring {

namespace {

constexpr wchar_t kClassName[] = L"WqMonitoringMailbox";
constexpr UINT kWake = WM_APP + 1;

HINSTANCE ThisModule() {
    HMODULE self = nullptr;
    // Finds the module holding this function without raising its reference count, so the window
    // class is registered under this module's instance handle.
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<const wchar_t*>(&ThisModule), &self);
    return self;
}

}  // namespace

std::shared_ptr<MainThreadMailbox> MainThreadMailbox::Create(Deliver deliver) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ThisModule();
    windowClass.lpszClassName = kClassName;
    // A second mailbox in the same process finds the class already registered, which is accepted.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;

    std::shared_ptr<MainThreadMailbox> mailbox(new MainThreadMailbox(std::move(deliver)));
    // HWND_MESSAGE makes the window message-only: it is never shown and only takes messages sent
    // or posted to it. The mailbox pointer rides along as the creation parameter.
    mailbox->window_ = CreateWindowExW(0, kClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       windowClass.hInstance, mailbox.get());
    // On failure the shared_ptr deletes the mailbox, and its destructor sees a null window and
    // posts nothing.
    if (!mailbox->window_) return nullptr;
    return mailbox;
}

MainThreadMailbox::~MainThreadMailbox() {
    if (!window_) return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    PostMessageW(window_, WM_CLOSE, 0, 0);
}

void MainThreadMailbox::Post(std::wstring fileName) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(fileName));
    }
    // Posted after the lock is released. One wake may drain several names, so later wakes can find
    // the queue empty.
    PostMessageW(window_, kWake, 0, 0);
}

LRESULT CALLBACK MainThreadMailbox::WindowProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // WM_NCCREATE comes before any posted wake can be handled, so the pointer is in place for
        // the first kWake.
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == kWake) {
        auto* mailbox =
            reinterpret_cast<MainThreadMailbox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (mailbox) mailbox->DeliverPending();
        return 0;
    } else if (message == WM_NCDESTROY) {
        // Cleared so that no message handled after destruction reaches the mailbox through a stale
        // pointer.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The receiver may run a message loop of its own (it opens a window), which
// can deliver the rest first; each name is taken out before it is handed on.
void MainThreadMailbox::DeliverPending() {
    while (auto fileName = TakeNext()) deliver_(*fileName);
}

std::optional<std::wstring> MainThreadMailbox::TakeNext() {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return std::nullopt;
    std::wstring next = std::move(pending_.front());
    pending_.pop_front();
    return next;
}

}  // namespace wq::monitoring
