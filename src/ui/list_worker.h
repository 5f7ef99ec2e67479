// The list worker: runs one job at a time (a list load or a search) on a
// thread of its own so that the window stays responsive, and hands the job's
// rows to the window thread in the order the job produced them.
//
// Every job carries a generation number from its caller, and so do its rows
// and its end. A start request while a job runs waits for that job to end; a
// later request replaces a waiting one. The running job is then outdated: its
// rows no longer reach the window, it is stopped at its next row, and its end
// handler still runs before the newer job starts. An exception inside a job
// ends it quietly; the rows it handed over so far stay delivered.
#pragma once

#include <atomic>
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

#include "core/views/list_items.h"
#include "platform/error_report.h"
#include "ui/wake_window.h"

namespace wq::ui {

// Where a job puts its rows; used on the job's thread only.
class RowSink {
  public:
    virtual ~RowSink() = default;
    // Throws JobStopped once the job is outdated or the worker goes away.
    virtual void Add(ListRow row) = 0;
};

// Ends a job that was told to stop; the worker catches it.
struct JobStopped {};

// The owner's handlers, all called on the window thread; each may be empty.
struct ListWorkerEvents {
    std::function<void(uint64_t generation)> Started;  // BMDThreadStart
    std::function<void(uint64_t generation, const std::vector<ListRow>& rows)> Rows;
    std::function<void(uint64_t generation)> Ended;  // BMDThreadTerminate
};

class ListWorker {
  public:
    using Job = std::function<void(RowSink& sink)>;

    // On the window thread, which must run a message loop. Errors that escape
    // a handler are shown through `errors`; the worker goes on.
    ListWorker(ErrorReport& errors, ListWorkerEvents events);
    // Stops a running job and waits for it; no handler runs any more. A job
    // must therefore never wait for the window thread.
    ~ListWorker();
    ListWorker(const ListWorker&) = delete;
    ListWorker& operator=(const ListWorker&) = delete;

    // Window thread: runs the job now (Started first), or when the running
    // one has ended.
    void Start(uint64_t generation, Job job);
    // Window thread: drops a waiting job and stops the running one, whose
    // rows stop arriving; its end handler still runs.
    void Stop();
    // Window thread: waits up to `limit` for the running job to end, then
    // hands over at once what it has delivered, its end included when it came.
    // Without a job it returns at once.
    void DeliverWithin(std::chrono::milliseconds limit);
    bool Running() const { return running_.has_value(); }

  private:
    struct Delivery {
        uint64_t generation;
        std::vector<ListRow> rows;
        bool end = false;
    };
    struct Waiting {
        uint64_t generation;
        Job job;
    };
    class BatchingSink;

    void Launch(uint64_t generation, Job job);
    void RunJob(uint64_t generation, const Job& job);  // on the job's thread
    void Post(Delivery delivery);                      // on the job's thread
    void DeliverPending();
    std::optional<Delivery> TakeNext();
    void Deliver(Delivery& delivery);
    void Finish(uint64_t generation);

    ErrorReport& errors_;
    ListWorkerEvents events_;
    std::optional<uint64_t> running_;
    std::optional<uint64_t> accepted_;  // whose rows reach the window
    std::optional<Waiting> waiting_;
    std::atomic<bool> stopRequested_ = false;

    std::mutex mutex_;  // guards the two below
    std::condition_variable posted_;
    std::deque<Delivery> pending_;
    bool wakePosted_ = false;

    std::unique_ptr<WakeWindow> wake_;
    std::thread thread_;
};

}  // namespace wq::ui
