// Help.exe: the program's user guide, kept in this executable's resources.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <string_view>

#include "core/config/main_form_settings.h"
#include "core/help/help_guide.h"
#include "core/ini/my_ini.h"
#include "help/help_ids.h"
#include "help/help_window.h"
#include "platform/error_report.h"
#include "platform/process.h"
#include "ui/skin_engine.h"

namespace {

// Returns a view straight into the locked resource memory, which stays mapped while the executable
// runs. If the lookup or the load fails, ParseHelpGuide gets an empty view.
std::string_view GuideResource() {
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(IDR_HELP_GUIDE), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(self, found) : nullptr;
    if (!loaded) return {};
    return {static_cast<const char*>(LockResource(loaded)), SizeofResource(self, found)};
}

// The skin the program wears, read as the program reads it.
void ApplyProgramSkin() {
    std::wstring folder = wq::ProgramFolder();
    wq::TMyIni config(folder + L"TextFile\\Config.ini");
    // The settings go through the program's own reader, so the skin file resolved here is the one
    // the program uses.
    wq::SettingsEnvironment environment{folder, L"", L"",
                                        [](const std::wstring& path) { return wq::FileExists(path); }};
    std::wstring skin = wq::ReadMainFormSettings(config, environment).skinFile;
    if (!skin.empty()) wq::ui::ApplySkinFile(skin);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Done first, so every later library load in this process searches only the system folder.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&controls);

    // The skin is applied before the window is built, so the colours taken in FormCreate already
    // come from it.
    ApplyProgramSkin();
    wq::MessageBoxErrorReport errors(L"错误");
    wq::help::HelpWindow window(errors, wq::help::ParseHelpGuide(GuideResource()));
    if (!window.Create()) return 1;
    MSG message;
    // GetMessageW returns -1 on failure and 0 on WM_QUIT; the loop ends on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A key the window has used is neither translated nor dispatched.
        if (window.TranslateKeys(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
