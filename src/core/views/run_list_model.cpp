/*
 * Decides what a click on a run-list slot starts and tracks which of the six slots are shown and
 * which is raised. Fill copies in the runs whose icon still exists. Hover, Leave and the keyboard
 * moves share one raised slot, whose hint is the name line.
 */
#include "core/views/run_list_model.h"

#include "core/text/unicode.h"

namespace wq {
namespace {

std::wstring FolderOf(const std::wstring& path) {
    size_t separator = path.find_last_of(L"\\/");
    // The separator stays: C:\Tools\a.exe gives C:\Tools\, and a bare file name gives an empty
    // folder.
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

std::wstring ProcessCommandLine(const std::wstring& program, const std::wstring& arguments) {
    std::wstring commandLine = QuoteArgument(program);
    // No trailing blank when there are no arguments.
    if (!arguments.empty()) commandLine.append(L" ").append(arguments);
    return commandLine;
}

}  // namespace

SlotLaunch PlanSlotLaunch(const TRunList& run, const LaunchContext& context) {
    std::wstring_view text = TrimBlanks(run.CommandLine);
    if (text.empty()) return std::monostate{};
    std::wstring folder = InProgramFolder(text, context.programFolder);
    // Tried as a folder first, since a folder's run has the folder alone as its command line.
    if (context.isFolder(folder))
        return ShellOpen{context.explorerPath, QuoteArgument(folder), L""};
    std::wstring target = InProgramFolder(TrimBlanks(run.Target), context.programFolder);
    // The whole command line, arguments included, is searched upper-cased for .EXE.
    if (AsciiUpper(text).find(L".EXE") != std::wstring::npos)
        return ProcessStart{ProcessCommandLine(target, run.Arguments), FolderOf(target)};
    return ShellOpen{target, run.Arguments, L""};
}

std::vector<size_t> RunListModel::Fill(const RecentRuns& runs) {
    std::vector<size_t> filled;
    for (size_t i = 0; i < kSlots; ++i) {
        const TRunList& run = runs.Slots()[i];
        // A slot whose run is not in use keeps what it showed before.
        if (!runs.InUse(run)) continue;
        slots_[i] = run;
        filled.push_back(i);
    }
    raised_.reset();
    return filled;
}

void RunListModel::Hover(size_t slot) {
    raised_ = slot;
}

// A slot the keyboard chose meanwhile stays chosen.
void RunListModel::Leave(size_t slot) {
    if (raised_ == slot) raised_.reset();
}

void RunListModel::ChooseNext() {
    // Example: from slot 5 the next is (5+1)%6 = 0; with none raised it is 0.
    raised_ = raised_ ? (*raised_ + 1) % kSlots : 0;
}

void RunListModel::ChoosePrevious() {
    // Example: from slot 0 the previous is (0+6-1)%6 = 5; with none raised it is 5.
    raised_ = raised_ ? (*raised_ + kSlots - 1) % kSlots : kSlots - 1;
}

std::wstring RunListModel::NameLine() const {
    return raised_ ? Hint(*raised_) : std::wstring();
}

}  // namespace wq
