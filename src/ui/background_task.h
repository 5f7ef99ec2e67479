// One piece of work that would leave the window unanswered too long, run on
// a thread of its own; its end is handed back to the window's thread.
#pragma once

#include <exception>
#include <functional>
#include <thread>

#include "platform/error_report.h"
#include "ui/wake_window.h"

namespace wq::ui {

class BackgroundTask {
  public:
    using Done = std::function<void(std::exception_ptr failure)>;

    // On the window thread, which must run a message loop: starts `work` at
    // once. `done` runs on the window thread after `work` has returned, with
    // what it threw, if anything; errors escaping `done` go to `errors`.
    BackgroundTask(ErrorReport& errors, std::function<void()> work, Done done);
    // Waits for the work; `done` does not run after this.
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

  private:
    void Run(const std::function<void()>& work);
    void Finish();

    WakeWindow wake_;
    Done done_;
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace wq::ui
