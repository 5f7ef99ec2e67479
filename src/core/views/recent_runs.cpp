/*
 * Builds the recent-run entry for a launched row and keeps up to six entries in fixed slots.
 * RecentRunOf picks the browser and address for web targets and the folder alone for folders.
 * Anything else gets its target, arguments and an icon file. A slot counts as free while its icon
 * file names nothing on disk, so AddRecentRun refills such slots before pushing every run down.
 */
#include "core/views/recent_runs.h"

#include <algorithm>

#include "core/text/unicode.h"

namespace wq {
namespace {

bool StartsWithHttp(std::wstring_view text) {
    if (text.size() < 4) return false;
    // Compared upper-cased, so "http" and "HTTPS" both pass.
    return AsciiUpper(text.substr(0, 4)) == L"HTTP";
}

bool IsFileAt(const LaunchContext& context, std::wstring_view stored) {
    return !stored.empty() && context.isFile(InProgramFolder(stored, context.programFolder));
}

TRunList Run(std::wstring target, std::wstring arguments, std::wstring iconFile) {
    // The blank is added even without arguments, so the command line then ends in a blank.
    std::wstring commandLine = target + L' ' + arguments;
    return {std::move(commandLine), std::move(iconFile), std::move(target), std::move(arguments)};
}

// The address is one argument to the browser, whatever blanks it holds.
TRunList WebRun(std::wstring browser, std::wstring_view address) {
    TRunList run = Run(browser, std::wstring(address), browser);
    // The command line keeps the bare address; only the arguments carry it quoted.
    run.Arguments = QuoteArgument(address);
    return run;
}

}  // namespace

TRunList RecentRunOf(const ItemRow& row, const LaunchContext& context) {
    const std::wstring& target = row.Target;
    if (StartsWithHttp(target)) {
        std::wstring browser =
            IsFileAt(context, row.Arguments) ? row.Arguments : context.browserPath;
        return WebRun(std::move(browser), target);
    }
    if (!target.empty() && context.isFolder(InProgramFolder(target, context.programFolder)))
        return {target, target, target, {}};
    // A missing or empty icon file falls back to the target's own icon.
    std::wstring icon = IsFileAt(context, row.IconFile) ? row.IconFile : target;
    return Run(target, row.Arguments, std::move(icon));
}

bool RecentRuns::IsInRecentRuns(std::wstring_view commandLine) const {
    return std::ranges::any_of(
        slots_, [&](const TRunList& slot) { return slot.CommandLine == commandLine; });
}

size_t RecentRuns::FindRecentRunSlot() const {
    // The loop stops before the last slot, so that slot is the answer both when it is free and
    // when all are in use.
    for (size_t i = 0; i + 1 < kSlots; ++i) {
        if (!InUse(slots_[i])) return i;
    }
    return kSlots - 1;
}

void RecentRuns::AddRecentRun(TRunList run) {
    size_t slot = FindRecentRunSlot();
    // The last slot, free or not, makes every run move down one, dropping the last, and the new
    // run enters slot 0.
    if (slot == kSlots - 1) {
        std::shift_right(slots_.begin(), slots_.end(), 1);
        slot = 0;
    }
    slots_[slot] = std::move(run);
}

void RecentRuns::Remember(TRunList run) {
    if (!IsInRecentRuns(run.CommandLine)) AddRecentRun(std::move(run));
}

bool RecentRuns::InUse(const TRunList& run) const {
    // An empty icon file never counts as in use.
    if (run.IconFile.empty()) return false;
    std::wstring path = InProgramFolder(run.IconFile, paths_.programFolder);
    return paths_.isFile(path) || paths_.isFolder(path);
}

}  // namespace wq
