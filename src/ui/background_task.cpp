#include "ui/background_task.h"

namespace wq::ui {

BackgroundTask::BackgroundTask(ErrorReport& errors, std::function<void()> work, Done done)
    : wake_(errors, [this] { Finish(); }),
      done_(std::move(done)),
      thread_([this, work = std::move(work)] { Run(work); }) {}

BackgroundTask::~BackgroundTask() {
    if (thread_.joinable()) thread_.join();
}

void BackgroundTask::Run(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        failure_ = std::current_exception();
    }
    // A full queue empties in time, and the window must hear of the end.
    while (!wake_.Wake()) Sleep(10);
}

void BackgroundTask::Finish() {
    thread_.join();
    done_(failure_);
}

}  // namespace wq::ui
