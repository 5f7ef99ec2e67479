#include "ui/list_worker.h"

#include <chrono>
#include <system_error>

namespace wq::ui {
namespace {

// Rows travel in batches, so that a long list costs few messages; a row found
// after a pause (a slow search) goes at once.
constexpr size_t kBatchRows = 64;
constexpr auto kBatchAge = std::chrono::milliseconds(30);

}  // namespace

class ListWorker::BatchingSink final : public RowSink {
  public:
    BatchingSink(ListWorker& worker, uint64_t generation)
        : worker_(worker), generation_(generation) {}

    void Add(ListRow row) override {
        if (worker_.stopRequested_) throw JobStopped{};
        batch_.push_back(std::move(row));
        if (batch_.size() >= kBatchRows || Clock::now() - lastFlush_ >= kBatchAge) Flush();
    }

    void Flush() {
        if (!batch_.empty()) worker_.Post({generation_, std::move(batch_)});
        batch_.clear();
        lastFlush_ = Clock::now();
    }

  private:
    using Clock = std::chrono::steady_clock;

    ListWorker& worker_;
    const uint64_t generation_;
    std::vector<ListRow> batch_;
    Clock::time_point lastFlush_ = Clock::now();
};

ListWorker::ListWorker(ErrorReport& errors, ListWorkerEvents events)
    : errors_(errors),
      events_(std::move(events)),
      wake_(std::make_unique<WakeWindow>(errors, [this] { DeliverPending(); })) {}

ListWorker::~ListWorker() {
    stopRequested_ = true;
    if (thread_.joinable()) thread_.join();
}

void ListWorker::Start(uint64_t generation, Job job) {
    if (running_) {
        waiting_ = Waiting{generation, std::move(job)};
        accepted_.reset();
        stopRequested_ = true;
        return;
    }
    waiting_.reset();
    Launch(generation, std::move(job));
}

void ListWorker::Stop() {
    waiting_.reset();
    if (!running_) return;
    accepted_.reset();
    stopRequested_ = true;
}

void ListWorker::Launch(uint64_t generation, Job job) {
    running_ = generation;
    accepted_ = generation;
    stopRequested_ = false;
    RunReportingErrors(errors_, [&] {
        if (events_.Started) events_.Started(generation);
    });
    try {
        thread_ =
            std::thread([this, generation, job = std::move(job)] { RunJob(generation, job); });
    } catch (const std::system_error&) {
        Post({generation, {}, true});  // no thread: the job ends at once, its end handler runs
    }
}

void ListWorker::RunJob(uint64_t generation, const Job& job) {
    BatchingSink sink(*this, generation);
    try {
        job(sink);
    } catch (...) {
        // A failed or stopped job ends without a message; its rows so far stay.
    }
    sink.Flush();
    Post({generation, {}, true});
}

void ListWorker::Post(Delivery delivery) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(delivery));
    if (!wakePosted_) wakePosted_ = wake_->Wake();
    posted_.notify_one();
}

void ListWorker::DeliverWithin(std::chrono::milliseconds limit) {
    if (!running_) return;
    {
        std::unique_lock lock(mutex_);
        posted_.wait_for(lock, limit, [&] { return !pending_.empty() && pending_.back().end; });
    }
    while (std::optional<Delivery> delivery = TakeNext()) Deliver(*delivery);
}

// One delivery per wake, so that a handler may pump messages (a message box)
// and a nested wake carries on in order. Rows keep coming while the view takes
// a delivery; taking them in the same turn held the window's other messages
// back for as long as a search ran.
void ListWorker::DeliverPending() {
    {
        std::lock_guard lock(mutex_);
        wakePosted_ = false;
    }
    if (std::optional<Delivery> delivery = TakeNext()) Deliver(*delivery);
    std::lock_guard lock(mutex_);
    if (!pending_.empty() && !wakePosted_) wakePosted_ = wake_->Wake();
}

// Rows of the same job that wait behind the first batch go with it: each
// batch the view takes costs it a recount, whatever its size.
std::optional<ListWorker::Delivery> ListWorker::TakeNext() {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return std::nullopt;
    Delivery next = std::move(pending_.front());
    pending_.pop_front();
    while (!next.end && !pending_.empty() && !pending_.front().end &&
           pending_.front().generation == next.generation) {
        std::vector<ListRow>& more = pending_.front().rows;
        next.rows.insert(next.rows.end(), std::make_move_iterator(more.begin()),
                         std::make_move_iterator(more.end()));
        pending_.pop_front();
    }
    return next;
}

void ListWorker::Deliver(Delivery& delivery) {
    if (delivery.end) return Finish(delivery.generation);
    if (accepted_ != delivery.generation || !events_.Rows) return;
    RunReportingErrors(errors_, [&] { events_.Rows(delivery.generation, delivery.rows); });
}

void ListWorker::Finish(uint64_t generation) {
    if (thread_.joinable()) thread_.join();  // its end was the job thread's last act
    running_.reset();
    accepted_.reset();
    RunReportingErrors(errors_, [&] {
        if (events_.Ended) events_.Ended(generation);
    });
    // The end handler may have started a newer job itself.
    if (running_ || !waiting_) return;
    Waiting next = std::move(*waiting_);
    waiting_.reset();
    Launch(next.generation, std::move(next.job));
}

}  // namespace wq::ui
