// The six most recent launches, for the run-list pop-up. Target and arguments
// are kept apart so that starting one again needs no parsing of a command line;
// the command line is what the pop-up shows and what finds a repeat.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/launch/run_item.h"

namespace wq {

struct TRunList {
    std::wstring CommandLine;  // target, a blank and the arguments; a folder alone
    std::wstring IconFile;     // the file or folder whose icon stands for the run
    std::wstring Target;       // what is started again: program, folder or browser
    std::wstring Arguments;    // as they go on its command line; for a browser, the address
    bool operator==(const TRunList&) const = default;
};

// ExecuteItem's first step: what a launch of the row adds to the recent runs.
TRunList RecentRunOf(const ItemRow& row, const LaunchContext& context);

class RecentRuns {
  public:
    static constexpr size_t kSlots = 6;

    // A slot is in use while its icon file names an existing file or folder;
    // `paths` is asked each time and must outlive this object.
    explicit RecentRuns(const LaunchContext& paths) : paths_(paths) {}

    // Exact, case-sensitive.
    bool IsInRecentRuns(std::wstring_view commandLine) const;
    // The first slot not in use; the last slot when all are.
    size_t FindRecentRunSlot() const;
    // Into a free slot; when none is free every run moves down one slot,
    // the last one is dropped and the new one enters slot 0.
    void AddRecentRun(TRunList run);
    // ExecuteItem's second step: adds the run unless its command line is there.
    void Remember(TRunList run);

    const std::array<TRunList, kSlots>& Slots() const { return slots_; }
    // Whether the run's icon file names an existing file or folder now.
    bool InUse(const TRunList& run) const;

  private:
    const LaunchContext& paths_;
    std::array<TRunList, kSlots> slots_;
};

}  // namespace wq
