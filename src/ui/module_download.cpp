/*
 * Downloads one file on a worker thread and reports progress to the window thread. Start launches
 * Transfer, which sends a HEAD request for the size and then, through Fetch, a GET whose body a
 * PartFile sink writes to disk; the finished part file is then renamed over the target. Every
 * change goes through Publish, which updates the shared progress under the mutex and posts at most
 * one wake until Deliver runs on the window thread. Deliver clears that pending flag, takes a
 * snapshot and raises the events unless Stop has set stopped_.
 */
#include "ui/module_download.h"

#include <windows.h>

namespace wq::ui {

// The body's sink: a new file written block by block, counted as it grows.
class ModuleDownload::PartFile final : public HttpBodySink {
  public:
    // CREATE_ALWAYS truncates any earlier part file, and share mode 0 locks it for the sink alone;
    // a failed open leaves INVALID_HANDLE_VALUE, which Fetch checks before sending.
    PartFile(ModuleDownload& download, const std::wstring& path)
        : download_(download),
          file_(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~PartFile() override { Close(); }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }
    // False when the last writes did not reach the disk.
    bool Close() {
        // A second Close returns false without touching a handle, so the destructor after Fetch's
        // own Close does nothing.
        if (!IsOpen()) return false;
        // The flush result is what Fetch judges, so a final write lost on the way to disk fails
        // the download even though every WriteFile succeeded.
        bool flushed = FlushFileBuffers(file_) != FALSE;
        CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
        return flushed;
    }

    // A length in the GET reply replaces the one HEAD gave; with none, the HEAD size stays.
    void Begin(std::optional<uint64_t> contentLength) override {
        if (contentLength)
            download_.Publish([&](DownloadProgress& p) { p.size = contentLength; }, false, false);
    }

    bool Write(std::string_view block) override {
        DWORD written = 0;
        // A short write counts as a failure just as an error does.
        if (!WriteFile(file_, block.data(), static_cast<DWORD>(block.size()), &written, nullptr) ||
            written != block.size())
            return false;
        received_ += written;
        // Each block publishes, but Publish coalesces, so the window sees the latest count and not
        // every block.
        download_.Publish([&](DownloadProgress& p) { p.received = received_; }, false, false);
        return true;
    }

  private:
    ModuleDownload& download_;
    HANDLE file_;
    uint64_t received_ = 0;
};

ModuleDownload::ModuleDownload(ErrorReport& errors, Events events)
    : events_(std::move(events)),
      wake_(std::make_unique<WakeWindow>(errors, [this] { Deliver(); })) {}

ModuleDownload::~ModuleDownload() {
    Stop();
}

void ModuleDownload::Start(std::wstring url, std::wstring target) {
    // Start runs only once per object: the thread stays joinable after it ends until Stop joins
    // it, and Stop leaves stopped_ set.
    if (thread_.joinable() || stopped_) return;
    thread_ = std::thread(
        [this, url = std::move(url), target = std::move(target)] { Transfer(url, target); });
}

void ModuleDownload::Stop() {
    // Set before the join so that any Deliver still queued drops its events.
    stopped_ = true;
    cancel_.Cancel();
    if (thread_.joinable()) thread_.join();
}

// A server that does not know HEAD still gets the GET; one that cannot be
// reached does not.
void ModuleDownload::Transfer(const std::wstring& url, const std::wstring& target) {
    HttpRequest head;
    head.method = L"HEAD";
    head.url = url;
    HttpResult sized = SendHttpRequest(head, nullptr, &cancel_);
    if (sized.Ok() && sized.contentLength)
        Publish([&](DownloadProgress& p) { p.size = sized.contentLength; }, false, false);
    bool saved = false;
    if (sized.Ok() || sized.failure == HttpFailure::Status) {
        const std::wstring part = target + L".part";
        // The rename happens only after Fetch confirms a complete body; write-through makes the
        // move return only once it is on disk.
        saved = Fetch(url, part) &&
                MoveFileExW(part.c_str(), target.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
        // Also covers a failed rename, so no part file is left behind.
        if (!saved) DeleteFileW(part.c_str());
    }
    // Sent on every path, including a HEAD that failed outright, so ended comes with saved false.
    Publish([](DownloadProgress&) {}, true, saved);
}

// Complete: no failure, and as many bytes as the reply announced.
bool ModuleDownload::Fetch(const std::wstring& url, const std::wstring& part) {
    PartFile file(*this, part);
    // Checking for cancel here avoids a GET after Stop arrived during the HEAD.
    if (!file.IsOpen() || cancel_.Cancelled()) return false;
    HttpRequest get;
    get.url = url;
    HttpResult result = SendHttpRequest(get, &file, &cancel_);
    // Closed before judging, so the flush counts and the unshared handle is gone before the
    // rename.
    const bool written = file.Close();
    // With 1000 bytes announced and 990 received this is false and Transfer deletes the part; with
    // no length announced, any successful reply passes.
    return written && result.Ok() &&
           (!result.contentLength || result.received == *result.contentLength);
}

// One wake at a time: the window reads the latest state when it gets there.
void ModuleDownload::Publish(const std::function<void(DownloadProgress&)>& change, bool ended,
                             bool saved) {
    {
        std::lock_guard lock(mutex_);
        change(progress_);
        if (ended) {
            ended_ = true;
            saved_ = saved;
        }
        // A wake is already on its way and Deliver reads progress_ when it runs, so only the first
        // change after a Deliver posts one.
        if (wakePending_) return;
        wakePending_ = true;
    }
    // On a failed wake the flag is cleared so that a later Publish tries again; otherwise no wake
    // would ever be sent.
    if (wake_->Wake()) return;
    std::lock_guard lock(mutex_);
    wakePending_ = false;
}

void ModuleDownload::Deliver() {
    DownloadProgress progress;
    bool ended = false, saved = false;
    {
        std::lock_guard lock(mutex_);
        // Cleared before copying, so a Publish after the copy posts a new wake instead of being
        // lost.
        wakePending_ = false;
        progress = progress_;
        // Swapping consumes ended_, so ended fires only once however many wakes follow.
        std::swap(ended, ended_);
        saved = saved_;
    }
    if (stopped_) return;
    events_.progress(progress);
    // stopped_ is tested again because the progress handler may have called Stop.
    if (ended && !stopped_) events_.ended(saved);
}

}  // namespace wq::ui
