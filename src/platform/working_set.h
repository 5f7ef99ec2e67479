// Giving memory back when the main window is shown or restored.
#pragma once

namespace wq {

// Trims the process's working set, then dispatches the messages already
// waiting on this thread. A WM_QUIT met on the way is posted again so that the
// message loop still ends.
void TrimWorkingSet();

}  // namespace wq
