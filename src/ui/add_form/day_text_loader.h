// Reads and decodes run-record days on a thread of its own, so that the
// window keeps answering while a large day loads. Only the day asked for
// last reaches the window; a day asked for while another is read waits for
// that read to end.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/views/text_lines.h"
#include "platform/error_report.h"
#include "ui/wake_window.h"

namespace wq::ui {

class DayTextLoader {
  public:
    // On the window thread, which runs a message loop and gets `loaded` there:
    // the day's text, or what the pane says when it could not be read.
    DayTextLoader(ErrorReport& errors, std::function<void(TextLines text)> loaded);
    // Waits for a read under way; nothing more reaches the window.
    ~DayTextLoader();
    DayTextLoader(const DayTextLoader&) = delete;
    DayTextLoader& operator=(const DayTextLoader&) = delete;

    // `day` names the file in what the pane says of it.
    void Load(std::wstring path, std::wstring day);
    // Nothing asked for so far reaches the window.
    void Cancel();

  private:
    struct Request {
        uint64_t generation;
        std::wstring path, day;
    };
    struct Result {
        uint64_t generation;
        TextLines text;
    };

    void Read();  // the reading thread
    void Deliver();

    std::function<void(TextLines text)> loaded_;
    uint64_t wanted_ = 0;  // window thread: the generation whose text is shown

    std::mutex mutex_;  // guards the four below
    std::condition_variable requested_;
    std::optional<Request> request_;
    std::optional<Result> result_;
    bool quit_ = false;

    std::unique_ptr<WakeWindow> wake_;
    std::thread thread_;
};

}  // namespace wq::ui
