/*
 * Runs one worker thread, started by the first Load. It takes the latest request under the mutex,
 * reads and decodes the file outside the lock, stores the result and wakes the window thread
 * through a WakeWindow. Each request carries a generation taken from wanted_. Deliver passes on a
 * result only while its generation still equals wanted_, so Cancel or a newer Load silently drops
 * older results. A newer Load overwrites a request not yet taken, so requests never queue.
 */
#include "ui/add_form/day_text_loader.h"

#include <exception>

#include "core/add_form/run_record_view.h"
#include "platform/file_access.h"
#include "platform/win_ansi_codec.h"

namespace wq::ui {
namespace {

TextLines ReadDay(const std::wstring& path, const std::wstring& day, const AnsiCodec& ansi) {
    try {
        std::string bytes;
        FileFailure failure = ReadWholeFile(path, bytes);
        // A read failure becomes the pane's failure text rather than an exception.
        if (failure != FileFailure::None) return TextLines(DayReadFailureText(day, failure));
        return TextLines(DayText(bytes, ansi));
    } catch (const std::exception&) {
        // Out of memory for a file too large.
        return TextLines(DayReadFailureText(day, FileFailure::Other));
    }
}

}  // namespace

DayTextLoader::DayTextLoader(ErrorReport& errors, std::function<void(TextLines text)> loaded)
    : loaded_(std::move(loaded)),
      wake_(std::make_unique<WakeWindow>(errors, [this] { Deliver(); })) {}

DayTextLoader::~DayTextLoader() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    requested_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void DayTextLoader::Load(std::wstring path, std::wstring day) {
    {
        std::lock_guard lock(mutex_);
        // Example: Load A gets generation 1, then Load B gets 2 before A's read ends; A's result
        // carries 1, and Deliver drops it.
        request_ = Request{++wanted_, std::move(path), std::move(day)};
    }
    requested_.notify_one();
    // The thread starts only with the first request, so a loader never used never starts one.
    if (!thread_.joinable()) thread_ = std::thread([this] { Read(); });
}

void DayTextLoader::Cancel() {
    // Any result still in flight now carries an old generation and is dropped in Deliver.
    ++wanted_;
    std::lock_guard lock(mutex_);
    request_.reset();
}

void DayTextLoader::Read() {
    const WinAnsiCodec ansi;
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            // The wait wakes on quit_ or on a request waiting in the slot.
            requested_.wait(lock, [&] { return quit_ || request_; });
            if (quit_) return;
            request = std::move(*request_);
            request_.reset();
        }
        TextLines text = ReadDay(request.path, request.day, ansi);
        {
            std::lock_guard lock(mutex_);
            // After a long read, quit_ is checked again, so nothing is stored or woken once the
            // destructor has begun.
            if (quit_) return;
            result_ = Result{request.generation, std::move(text)};
        }
        wake_->Wake();
    }
}

void DayTextLoader::Deliver() {
    std::optional<Result> result;
    {
        std::lock_guard lock(mutex_);
        // The swap empties the slot. A result overwritten before Deliver ran is lost, and only the
        // last one counts.
        result.swap(result_);
    }
    if (result && result->generation == wanted_) loaded_(std::move(result->text));
}

}  // namespace wq::ui
