// Starting items from the main window: the launch, its run record and the
// memory of the six most recent launches; and opening what the info bar shows.
#pragma once

#include <windows.h>

#include <string>

#include "core/views/recent_runs.h"
#include "platform/run_item_win.h"

namespace wq::ui {

class ItemLauncher {
  public:
    explicit ItemLauncher(std::wstring programFolder);
    ItemLauncher(const ItemLauncher&) = delete;
    ItemLauncher& operator=(const ItemLauncher&) = delete;

    void SetBrowserPath(std::wstring browserPath);
    const LaunchContext& Context() const { return context_; }
    const RecentRuns& Recent() const { return recent_; }

    // ExecuteItem: remembers the run, starts the item and records the run.
    void Launch(const ItemRow& row);
    // PathEditButtonClick: the path edit's text as a file, a folder or an
    // address; no run record, no recent run.
    void OpenInfoBarPath(const std::wstring& pathEdit, HWND owner) const;

  private:
    LaunchSettings settings_;
    LaunchContext context_;  // before recent_, which reads it
    RecentRuns recent_;
};

}  // namespace wq::ui
