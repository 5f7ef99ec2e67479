// Starting items through the shell.
#pragma once

#include <string>
#include <string_view>

#include "core/launch/run_item.h"
#include "core/views/run_list_model.h"

namespace wq {

struct LaunchSettings {
    std::wstring programFolder;  // with its trailing backslash
    std::wstring browserPath;    // for web items without a browser of their own
};

// The browser of web items: [ZRFORM] RunWeb when that file exists (a relative
// path lies under the program folder), else Internet Explorer under PROGRAMFILES.
std::wstring ResolveBrowserPath(std::wstring_view runWeb, std::wstring_view programFolder);

// The launch context of this machine: explorer under WINDIR and probes of the file system.
LaunchContext SystemLaunchContext(const LaunchSettings& settings);

// Starts the item by its target and says in `info` what was started. The
// shell's own failures are its to report.
void RunItem(const ItemRow& row, TRunInfo& info, const LaunchSettings& settings);

// Starts what a run-list slot planned: a program from its command line (normal
// priority, a console of its own for a console program, shown normally) or an
// "open" through the shell. What cannot be started is not reported.
void StartSlotLaunch(const SlotLaunch& launch);

}  // namespace wq
