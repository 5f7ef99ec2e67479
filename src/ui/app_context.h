// What the windows share for the life of the program: the two INI objects
// and the process-wide options and services. The application object owns it.
#pragma once

#include <string>

#include "core/config/main_form_settings.h"
#include "core/ini/my_ini.h"
#include "platform/buoy_module.h"
#include "platform/error_report.h"
#include "platform/hotkeys.h"

namespace wq::ui {

inline constexpr wchar_t kApplicationTitle[] = L"Wq-Lunquo";

struct AppContext {
    std::wstring ProgramFolder;
    TMyIni& StoreIni;   // TextFile\Lists.ini
    TMyIni& ConfigIni;  // TextFile\Config.ini
    ErrorReport& Errors;
    BuoyModule& Buoy;
    // [ZRFORM] BformXy as loaded at start; the settings dialog keeps both in step.
    bool RememberPosition = true;
    THotKeySlots HotKeys{};
    // The options as loaded at the main window's first show; whoever changes
    // one later (the settings dialog) writes its key and changes it here.
    MainFormSettings Options{};
};

}  // namespace wq::ui
