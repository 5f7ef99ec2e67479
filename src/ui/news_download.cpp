/*
 * Runs one news download: Start builds the URL and launches Download on its own thread. That
 * thread fetches the text with a timeout and a size cap, writes the file, records the outcome in
 * downloaded_ and wakes the window. The wake handler joins the thread and passes the result to
 * done_.
 */
#include "ui/news_download.h"

#include "core/news/news_entry.h"
#include "core/shell/maker_pages.h"
#include "platform/file_access.h"

namespace wq::ui {
namespace {

constexpr int kTimeoutMs = 15000;

}  // namespace

NewsDownload::NewsDownload(ErrorReport& errors, std::function<void(bool downloaded)> done)
    : done_(std::move(done)), wake_(std::make_unique<WakeWindow>(errors, [this] {
          // The join ensures the thread has finished writing downloaded_ before it is read.
          if (thread_.joinable()) thread_.join();
          done_(downloaded_);
      })) {}

NewsDownload::~NewsDownload() {
    cancel_.Cancel();
    if (thread_.joinable()) thread_.join();
}

void NewsDownload::Start(const std::wstring& server, std::wstring file) {
    if (started_) return;
    started_ = true;
    std::wstring url = MakerPage(server, kNewsPath);
    thread_ = std::thread([this, url, file = std::move(file)] { Download(url, file); });
}

void NewsDownload::Download(std::wstring url, std::wstring file) {
    // The old file goes first, so a failed download never leaves a stale copy behind.
    RemoveFile(file);
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutMs = kTimeoutMs;
    request.maxBody = kMaxNewsFileBytes;
    std::string body;
    bool arrived = !request.url.empty() && FetchText(request, body, &cancel_).Ok() && !body.empty();
    downloaded_ = arrived && WriteWholeFile(file, body) == FileFailure::None;
    if (!downloaded_) RemoveFile(file);
    wake_->Wake();
}

}  // namespace wq::ui
