// Handing the chosen paths to the program: to its main window when it runs,
// else to the program it starts.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace wq::sys_menu {

// Returns at once; a thread of its own waits for a starting program's window,
// so that Explorer stays responsive meanwhile. Failures are told in a message
// box over `owner` or, once waiting, one of the thread's own.
HRESULT HandOver(const std::vector<std::wstring>& paths, HWND owner);

}  // namespace wq::sys_menu
