// Carries file names from the watcher threads to the thread that created the
// mailbox: a message-only window of that thread is woken by a posted message
// and hands the names on there, one at a time.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace wq::monitoring {

class MainThreadMailbox {
  public:
    using Deliver = std::function<void(const std::wstring& fileName)>;

    // Creates the window on the calling thread; empty when that fails.
    static std::shared_ptr<MainThreadMailbox> Create(Deliver deliver);
    // Any thread: the window is unbound at once and closes on its own thread.
    ~MainThreadMailbox();
    MainThreadMailbox(const MainThreadMailbox&) = delete;
    MainThreadMailbox& operator=(const MainThreadMailbox&) = delete;

    // Any thread.
    void Post(std::wstring fileName);

  private:
    explicit MainThreadMailbox(Deliver deliver) : deliver_(std::move(deliver)) {}
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void DeliverPending();
    std::optional<std::wstring> TakeNext();

    const Deliver deliver_;
    HWND window_ = nullptr;
    std::mutex mutex_;
    std::deque<std::wstring> pending_;
};

}  // namespace wq::monitoring
