// Starting the desktop monitor (Monitoring.dll) on the two desktop folders.
#pragma once

#include <functional>
#include <string>

#include "core/ini/my_ini.h"
#include "platform/message_sink.h"

namespace wq {

// Monitoring.dll's SetThread: folder number 1 or 2; 2 back means the folder is unusable.
using SetThreadFunction = std::function<int(int folderNumber)>;

// Makes [Monitoring] Desktop2, then Desktop1, name an existing folder (the
// system's common, then the user's desktop when it does not) and starts the
// monitor on each; an unusable folder is reported through `messages`.
// Relative stored folders belong to `programFolder`, as for the monitor.
void StartDesktopMonitoring(TMyIni& config, const std::wstring& programFolder,
                            const SetThreadFunction& setThread, MessageSink& messages);

}  // namespace wq
