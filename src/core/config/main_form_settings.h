// The options the main window takes from [ZRFORM] at its first show, with
// the files they name already looked up.
#pragma once

#include <functional>
#include <string>

#include "core/ini/my_ini.h"

namespace wq {

// A click sound: played only when enabled and its file is there.
struct TPlayMUSIC {
    bool Enabled = false;
    std::wstring FileName;
    bool operator==(const TPlayMUSIC&) const = default;
};

// The window parts the 查看 menu shows or hides (SHOW_* keys).
struct ViewParts {
    bool toolBar = true;
    bool tabs = true;
    bool searchBar = true;
    bool trayButton = true;
    bool rollUpButton = true;
    bool sideBar = true;
    bool infoBar = true;
    bool operator==(const ViewParts&) const = default;
};

struct MainFormSettings {
    static constexpr int kDesignedBarWidth = 105;

    bool HideAfterRun = true;
    std::wstring BrowserPath;
    std::wstring startUpBar;   // Items_Str
    std::wstring startUpList;  // List
    std::wstring skinFile;     // empty: the built-in look
    bool RecycleOnDelete = false;
    std::wstring caption;
    TPlayMUSIC BarSound;
    TPlayMUSIC ListSound;
    bool barSizesToContents = false;
    int barWidth = kDesignedBarWidth;
    bool SingleClickRun = false;
    bool HoverSelect = true;
    bool buoyVisible = true;
    std::wstring BuoyModulePath;  // empty: no buoy module is loaded
    ViewParts parts;
    int listViewStyle = 0;  // 0 large icons, 1 small icons, 3 details
    bool arrangeTopDown = true;
    bool pinyinSearch = true;  // the search finds names by their readings too
    bool operator==(const MainFormSettings&) const = default;
};

// What reading the settings needs to know about this machine.
struct SettingsEnvironment {
    std::wstring programFolder;       // with its trailing backslash
    std::wstring programFilesFolder;  // %PROGRAMFILES%
    std::wstring applicationTitle;
    std::function<bool(const std::wstring& fullPath)> isFile;
};

MainFormSettings ReadMainFormSettings(TMyIni& config, const SettingsEnvironment& environment);

}  // namespace wq
