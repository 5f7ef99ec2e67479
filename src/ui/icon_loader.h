// Looks up the images of list rows on a thread of its own. The shell reads a
// target's file for its icon, tens of milliseconds for some under Wine, and a
// screen of new rows asked on the window's thread kept the window from
// answering for a quarter of a second.
//
// Questions are answered in the order asked. The thread waits a second for
// more once it runs out, then ends, so an idle program keeps no thread for it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/error_report.h"
#include "ui/wake_window.h"

namespace wq::ui {

// `epoch` and `row` are the asker's, handed back with the answer; `lookup`
// runs on the loader's thread, which has COM for the shell.
struct IconQuestion {
    uint64_t epoch;
    size_t row;
    std::function<int()> lookup;
};

struct IconAnswer {
    uint64_t epoch;
    size_t row;
    int image;
    bool operator==(const IconAnswer&) const = default;
};

class IconLoader {
  public:
    using Answered = std::function<void(const std::vector<IconAnswer>& answers)>;

    // On the window thread, which must run a message loop; `answered` is
    // called there with the answers found since its last call.
    IconLoader(ErrorReport& errors, Answered answered);
    // Waits for the question being answered; the others are dropped.
    ~IconLoader();
    IconLoader(const IconLoader&) = delete;
    IconLoader& operator=(const IconLoader&) = delete;

    // Window thread.
    void Ask(IconQuestion question);
    // Window thread: drops the questions not yet taken up and the answers not
    // yet handed over; only a lookup already running still answers.
    void Forget();

  private:
    // On the loader's thread.
    void AnswerAll();
    std::optional<IconQuestion> NextQuestion();
    void Answer(const IconQuestion& question);
    bool Done();
    void HandOver();

    ErrorReport& errors_;
    Answered answered_;

    std::mutex mutex_;  // guards the five below
    std::deque<IconQuestion> questions_;
    std::vector<IconAnswer> answers_;
    bool answering_ = false;
    bool wakePosted_ = false;
    bool closing_ = false;
    std::condition_variable asked_;

    std::unique_ptr<WakeWindow> wake_;
    std::thread thread_;
};

}  // namespace wq::ui
