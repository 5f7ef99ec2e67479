// What the run-list pop-up shows and what its six slots do: which slots a
// showing refills, which slot is raised (under the mouse or chosen with the
// keyboard) and so named in the name line, and what starting a slot runs.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/launch/run_item.h"
#include "core/views/recent_runs.h"

namespace wq {

// A program started from a whole command line, in its own folder.
struct ProcessStart {
    std::wstring CommandLine;
    std::wstring WorkingFolder;
    bool operator==(const ProcessStart&) const = default;
};

// Nothing (an empty slot), a process, or an "open" through the shell.
using SlotLaunch = std::variant<std::monostate, ProcessStart, ShellOpen>;

// A click on a slot whose hint is the run's command line: a folder opens in
// Explorer, a command line naming a program starts it, anything else opens
// with its default handler. The command line is rebuilt from the run's target
// and arguments, the target quoted, so that blanks in a path cannot split it.
SlotLaunch PlanSlotLaunch(const TRunList& run, const LaunchContext& context);

class RunListModel {
  public:
    static constexpr size_t kSlots = RecentRuns::kSlots;

    // On show: every run in use enters its slot, the others leave their slot as
    // it was; no slot stays raised. Returns the slots that were filled.
    std::vector<size_t> Fill(const RecentRuns& runs);

    const TRunList& Slot(size_t slot) const { return slots_.at(slot); }
    const std::wstring& Hint(size_t slot) const { return Slot(slot).CommandLine; }

    // The mouse enters or leaves a slot.
    void Hover(size_t slot);
    void Leave(size_t slot);
    // Left, Right and Tab: the neighbouring slot, round the row; from no slot,
    // the first or the last.
    void ChooseNext();
    void ChoosePrevious();

    std::optional<size_t> Raised() const { return raised_; }
    // The raised slot's hint; empty when no slot is raised.
    std::wstring NameLine() const;

  private:
    std::array<TRunList, kSlots> slots_;
    std::optional<size_t> raised_;
};

}  // namespace wq
