// Fetches one file on a thread of its own: its size first (HEAD), then the
// body into "<target>.part", which becomes the target only when every byte
// announced has arrived. A transfer that fails, is cut off or is cancelled
// leaves neither file behind. Progress and the end reach the window thread,
// progress coalesced to the latest count.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/error_report.h"
#include "platform/http_client.h"
#include "ui/wake_window.h"

namespace wq::ui {

struct DownloadProgress {
    std::optional<uint64_t> size;  // as announced; none until known
    uint64_t received = 0;
};

class ModuleDownload {
  public:
    struct Events {
        std::function<void(const DownloadProgress& progress)> progress;
        std::function<void(bool saved)> ended;  // once, after the last progress
    };

    // On the window thread, which runs a message loop and gets the events there.
    ModuleDownload(ErrorReport& errors, Events events);
    // Stop(), then the thread's messages go unread.
    ~ModuleDownload();
    ModuleDownload(const ModuleDownload&) = delete;
    ModuleDownload& operator=(const ModuleDownload&) = delete;

    void Start(std::wstring url, std::wstring target);
    // Cancels the transfer and waits for its thread, which then ends soon;
    // no event follows. Allowed from inside an event.
    void Stop();

  private:
    class PartFile;

    void Transfer(const std::wstring& url, const std::wstring& target);  // the thread
    bool Fetch(const std::wstring& url, const std::wstring& part);
    void Publish(const std::function<void(DownloadProgress&)>& change, bool ended, bool saved);
    void Deliver();

    Events events_;
    bool stopped_ = false;  // window thread

    HttpCancel cancel_;
    std::mutex mutex_;  // guards the four below
    DownloadProgress progress_;
    bool ended_ = false;
    bool saved_ = false;
    bool wakePending_ = false;

    std::unique_ptr<WakeWindow> wake_;
    std::thread thread_;
};

}  // namespace wq::ui
