// The watches of the module: one per folder, shared by the folder numbers that
// name the same folder, so a shortcut there is reported once.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "modules/monitoring/folder_watcher.h"
#include "modules/monitoring/main_thread_mailbox.h"

namespace wq::monitoring {

class DesktopMonitor {
  public:
    explicit DesktopMonitor(std::shared_ptr<MainThreadMailbox> mailbox)
        : mailbox_(std::move(mailbox)) {}

    // Makes `number` watch `folder` (a full path with a trailing backslash).
    // Asking again for the folder a number already watches changes nothing.
    // False when the folder cannot be watched; the number keeps its old watch.
    bool Watch(int number, const std::wstring& folder);

  private:
    bool IsWatchedByANumber(const std::wstring& key) const;

    std::shared_ptr<MainThreadMailbox> mailbox_;  // shared with the watcher threads
    std::map<int, std::wstring> folderOf_;        // number -> key
    std::map<std::wstring, std::unique_ptr<FolderWatcher>> watchers_;  // key -> watch
};

}  // namespace wq::monitoring
