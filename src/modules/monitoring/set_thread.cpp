// Monitoring.dll's export: start watching a desktop folder named in the host's
// configuration file.
#include <windows.h>
// After windows.h, which it needs.
#include <shlwapi.h>

#include "core/config/config_keys.h"
#include "modules/host_exports.h"
#include "modules/monitoring/desktop_monitor.h"
#include "modules/monitoring/monitoring.h"
#include "platform/module_function.h"
#include "platform/process.h"

namespace wq::monitoring {
namespace {

// On the main thread. A host without the export is skipped.
void ReportToHost(const std::wstring& fileName) {
    if (auto report = FindHostFunction<host::DesktopCreatLnkProc>(host::kDesktopCreatLnk))
        report(fileName.c_str());
}

// Full path with a trailing backslash; relative paths belong to the program folder.
std::wstring FullFolderPath(std::wstring folder) {
    if (PathIsRelativeW(folder.c_str())) folder = ProgramFolder() + folder;
    std::wstring full(GetFullPathNameW(folder.c_str(), 0, nullptr, nullptr), L'\0');
    DWORD length =
        GetFullPathNameW(folder.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size()) return {};
    full.resize(length);
    if (full.back() != L'\\') full += L'\\';
    return full;
}

// The folder [Monitoring] stores for `number`; empty when there is none.
std::wstring StoredFolder(int number) {
    const StringKey* key = number == 1   ? &config::Desktop1
                           : number == 2 ? &config::Desktop2
                                         : nullptr;
    if (!key) return {};
    TMyIni config(ProgramFolder() + L"TextFile\\Config.ini");
    std::wstring folder = Read(config, *key);
    return folder.empty() ? folder : FullFolderPath(folder);
}

// Never destroyed: when the process ends, the system ends the watcher threads
// before it detaches this module, and nothing may wait for a thread under the
// loader lock then. Made on the first call's thread, where reports arrive.
DesktopMonitor* TheMonitor() {
    static DesktopMonitor* monitor = nullptr;
    if (!monitor)
        if (auto mailbox = MainThreadMailbox::Create(ReportToHost))
            monitor = new DesktopMonitor(std::move(mailbox));
    return monitor;
}

int WatchStoredFolder(int number) {
    std::wstring folder = StoredFolder(number);
    if (folder.empty()) return kMonitorFolderUnusable;
    DesktopMonitor* monitor = TheMonitor();
    return monitor && monitor->Watch(number, folder) ? kMonitorStarted : kMonitorFolderUnusable;
}

}  // namespace
}  // namespace wq::monitoring

int __stdcall SetThread(int folderNumber) {
    // Nothing may escape into the caller, which need not be C++.
    try {
        return wq::monitoring::WatchStoredFolder(folderNumber);
    } catch (...) {
        return wq::monitoring::kMonitorFolderUnusable;
    }
}
