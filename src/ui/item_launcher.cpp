/*
 * Starts list items and opens the info bar's path, keeping the launch settings, the context built
 * from them and the recent runs together.
 */
#include "ui/item_launcher.h"

#include <shellapi.h>

#include "core/views/info_bar.h"
#include "platform/run_record_win.h"

namespace wq::ui {

ItemLauncher::ItemLauncher(std::wstring programFolder)
    : settings_{std::move(programFolder), {}},
      context_(SystemLaunchContext(settings_)),
      recent_(context_) {}

void ItemLauncher::SetBrowserPath(std::wstring browserPath) {
    settings_.browserPath = browserPath;
    // The context is a separate value made at construction, so both must change.
    context_.browserPath = std::move(browserPath);
}

void ItemLauncher::Launch(const ItemRow& row) {
    // The run is remembered before the item runs, whatever RunItem then does.
    recent_.Remember(RecentRunOf(row, context_));
    TRunInfo info;
    RunItem(row, info, settings_);
    WriteRunRecord(info, settings_.programFolder);
}

void ItemLauncher::OpenInfoBarPath(const std::wstring& pathEdit, HWND owner) const {
    std::optional<ShellOpen> open = PlanPathEditOpen(pathEdit, context_);
    // Without a plan nothing is opened.
    if (!open) return;
    ShellExecuteW(owner, L"open", open->File.c_str(),
                  open->Parameters.empty() ? nullptr : open->Parameters.c_str(),
                  open->WorkingFolder.empty() ? nullptr : open->WorkingFolder.c_str(),
                  SW_SHOWNORMAL);
}

}  // namespace wq::ui
