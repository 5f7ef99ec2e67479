// Monitoring.dll, imported by Zr_Start.exe at load time (link with the
// Monitoring target's import library).
#pragma once

extern "C" {
// Watches the folder stored under [Monitoring] "Desktop<folderNumber>" and
// reports each new shortcut file to the host's DesktopCreatLnk export, on the
// thread that called SetThread first. Calling it again is harmless.
// Returns kMonitorStarted, or kMonitorFolderUnusable.
int __stdcall SetThread(int folderNumber);
}

namespace wq::monitoring {

inline constexpr int kMonitorStarted = 1;
inline constexpr int kMonitorFolderUnusable = 2;

}  // namespace wq::monitoring
