/*
 * Makes sure each of the two configured desktop folders names an existing folder, replacing a
 * stored value that does not with the system's own folder, and then asks the monitor to watch it
 * by number. The common desktop is handled before the user's. Each unusable result shows its own
 * error message.
 */
#include "platform/desktop_monitoring.h"

#include <shlobj.h>

#include "core/config/config_keys.h"
#include "core/launch/run_item.h"
#include "core/store/path_helpers.h"
#include "modules/monitoring/monitoring.h"
#include "platform/shell_paths.h"

namespace wq {
namespace {

struct WatchedDesktop {
    // Held by reference, so the table must not outlive the config keys it refers to.
    const StringKey& key;
    int csidl;
    int folderNumber;
};

void EnsureStoredFolder(TMyIni& config, const std::wstring& programFolder,
                        const WatchedDesktop& desktop) {
    std::wstring stored = Read(config, desktop.key);
    // A relative stored value is resolved against the program folder before the check; anything
    // that is not an existing folder is overwritten.
    if (GetPathKind(InProgramFolder(stored, programFolder)) == PathKind::Folder) return;
    // The system folder is stored with a trailing backslash.
    Write(config, desktop.key, GetSpecialFolder(desktop.csidl) + L"\\");
}

}  // namespace

void StartDesktopMonitoring(TMyIni& config, const std::wstring& programFolder,
                            const SetThreadFunction& setThread, MessageSink& messages) {
    // The folder common to all users first, then the user's own.
    const WatchedDesktop desktops[] = {
        {config::Desktop2, CSIDL_COMMON_DESKTOPDIRECTORY, 2},
        {config::Desktop1, CSIDL_DESKTOP, 1},
    };
    for (const WatchedDesktop& desktop : desktops) {
        EnsureStoredFolder(config, programFolder, desktop);
        if (setThread(desktop.folderNumber) == monitoring::kMonitorFolderUnusable) {
            messages.Show(L"监视目录不正确.", L"Error", MB_ICONERROR);
        }
    }
}

}  // namespace wq
