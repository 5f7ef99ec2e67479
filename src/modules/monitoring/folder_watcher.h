// Watches one folder, on the module's watching thread, and reports each
// shortcut file that appears in it.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace wq::monitoring {

class FolderWatcher {
  public:
    // Called on the watching thread with the new file's name, without folder.
    using Report = std::function<void(const std::wstring& fileName)>;

    // Files already in `folder` (a full path with a trailing backslash) are not
    // reported. Empty when the folder cannot be watched.
    static std::unique_ptr<FolderWatcher> Start(const std::wstring& folder, Report report);

    // Tells the thread to drop the watch and does not wait for it: the thread
    // holds a reference on this module, so the module's code stays mapped
    // until the thread, having no watch left, is gone.
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    struct Watch;

  private:
    explicit FolderWatcher(std::shared_ptr<Watch> watch) : watch_(std::move(watch)) {}

    std::shared_ptr<Watch> watch_;  // shared with the thread
};

}  // namespace wq::monitoring
