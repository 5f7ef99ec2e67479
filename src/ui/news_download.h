// Fetches the maker's news file into TextFile\ZRINFO.xml on a thread of its
// own, once, and tells the window's thread whether a file arrived. A missing
// or refused server, an error reply, an empty or too large body all end the
// same way: no file, nothing said.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/http_client.h"
#include "ui/wake_window.h"

namespace wq::ui {

inline constexpr wchar_t kNewsPath[] = L"/uploads/ZR/ZRXML.txt";

class NewsDownload {
  public:
    // On the window thread, which runs a message loop and gets `done` there.
    NewsDownload(ErrorReport& errors, std::function<void(bool downloaded)> done);
    // Stops a download under way and waits for its thread.
    ~NewsDownload();
    NewsDownload(const NewsDownload&) = delete;
    NewsDownload& operator=(const NewsDownload&) = delete;

    // `server` as the configuration holds it; later calls do nothing.
    void Start(const std::wstring& server, std::wstring file);

  private:
    void Download(std::wstring url, std::wstring file);  // the thread

    std::function<void(bool downloaded)> done_;
    bool started_ = false;
    bool downloaded_ = false;  // written by the thread before it wakes the window
    HttpCancel cancel_;
    std::unique_ptr<WakeWindow> wake_;
    std::thread thread_;
};

}  // namespace wq::ui
