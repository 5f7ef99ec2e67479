/*
 * Keeps one watcher per case-folded folder key, shared by every folder number that names that
 * folder. A watcher starts the first time its key is asked for and is dropped once no number names
 * it.
 */
#include "modules/monitoring/desktop_monitor.h"

#include <utility>

#include "core/text/unicode.h"

namespace wq::monitoring {

bool DesktopMonitor::Watch(int number, const std::wstring& folder) {
    // Case-folded, so "C:\Desk\" and "c:\desk\" asked for by numbers 1 and 2 share one watcher.
    const std::wstring key = FoldCaseCopy(folder);
    auto current = folderOf_.find(number);
    if (current != folderOf_.end() && current->second == key) return true;

    if (!watchers_.contains(key)) {
        auto watcher = FolderWatcher::Start(
            folder,
            [mailbox = mailbox_](const std::wstring& fileName) { mailbox->Post(fileName); });
        if (!watcher) return false;
        watchers_.emplace(key, std::move(watcher));
    }
    // The number moves only after the new watcher exists. The old folder's watcher is erased, and
    // its destructor stops it, only when no other number still names that folder.
    std::wstring previous = std::exchange(folderOf_[number], key);
    if (!previous.empty() && !IsWatchedByANumber(previous)) watchers_.erase(previous);
    return true;
}

bool DesktopMonitor::IsWatchedByANumber(const std::wstring& key) const {
    for (const auto& [number, folderKey] : folderOf_)
        if (folderKey == key) return true;
    return false;
}

}  // namespace wq::monitoring
