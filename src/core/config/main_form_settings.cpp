/*
 * Builds the MainFormSettings the main window starts with by reading its keys one after another
 * and resolving the file names they hold against the program folder. File existence is asked only
 * through the environment's isFile callback, so tests can supply any answer. FileFinder keeps a
 * reference to the environment, which must outlive it. ReadMainFormSettings keeps both in its own
 * frame.
 */
#include "core/config/main_form_settings.h"

#include "core/config/config_keys.h"
#include "core/launch/run_item.h"

namespace wq {
namespace {

class FileFinder {
  public:
    explicit FileFinder(const SettingsEnvironment& environment) : environment_(environment) {}

    // The file as written, else in the given subfolder of the program folder;
    // empty when neither exists.
    std::wstring Find(const std::wstring& file, std::wstring_view subfolder) const {
        // The configured name is tried first as InProgramFolder turns it into a path. Failing
        // that, the name is joined to the subfolder. For example, "click.wav" with "WAV\\" becomes
        // programFolder + "WAV\\click.wav", which needs programFolder's trailing backslash.
        std::wstring asWritten = InProgramFolder(file, environment_.programFolder);
        if (Exists(asWritten)) return asWritten;
        std::wstring inSubfolder = environment_.programFolder + std::wstring(subfolder) + file;
        return Exists(inSubfolder) ? inSubfolder : std::wstring();
    }

    std::wstring Browser(const std::wstring& configured) const {
        std::wstring path = InProgramFolder(configured, environment_.programFolder);
        if (Exists(path)) return path;
        // The fallback browser path is returned without checking that it exists.
        return environment_.programFilesFolder + L"\\Internet Explorer\\IEXPLORE.EXE";
    }

  private:
    bool Exists(const std::wstring& path) const {
        // An empty path is answered false here, so isFile is never called with one.
        return !path.empty() && environment_.isFile(path);
    }

    const SettingsEnvironment& environment_;
};

TPlayMUSIC ReadSound(TMyIni& config, const BoolKey& enabled, const StringKey& file,
                     const FileFinder& finder) {
    TPlayMUSIC sound{Read(config, enabled), {}};
    // The file is looked up only for an enabled sound. A disabled sound keeps an empty FileName.
    if (sound.Enabled) sound.FileName = finder.Find(Read(config, file), L"WAV\\");
    return sound;
}

ViewParts ReadViewParts(TMyIni& config) {
    return {Read(config, config::SHOW_TOOLBAR),       Read(config, config::SHOW_FASTBAR),
            Read(config, config::SHOW_SEARCHBAR),     Read(config, config::SHOW_BUTTON_TRAY),
            Read(config, config::SHOW_BUTTON_ROLLUP), Read(config, config::SHOW_LISTBAR),
            Read(config, config::SHOW_INFOBAR)};
}

void ReadBarWidth(TMyIni& config, MainFormSettings& settings) {
    settings.barSizesToContents = Read(config, config::BBarWidth);
    // When the bar sizes itself, BarWidth is not read and barWidth keeps kDesignedBarWidth (105).
    if (settings.barSizesToContents) return;
    int width = Read(config, config::BarWidth);
    // A stored 0 counts as unset and also leaves the default 105.
    if (width != 0) settings.barWidth = width;
}

}  // namespace

MainFormSettings ReadMainFormSettings(TMyIni& config, const SettingsEnvironment& environment) {
    FileFinder finder(environment);
    MainFormSettings settings;
    settings.HideAfterRun = Read(config, config::HideForm);
    settings.BrowserPath = finder.Browser(Read(config, config::RunWeb));
    settings.startUpBar = Read(config, config::Items_Str);
    settings.startUpList = Read(config, config::List);
    settings.skinFile = finder.Find(Read(config, config::Skin), L"Skins\\");
    settings.RecycleOnDelete = Read(config, config::Restore);
    // The caption is the application title with the CaptionDiy text appended, so an empty value
    // gives the bare title.
    settings.caption = environment.applicationTitle + Read(config, config::CaptionDiy);
    settings.BarSound = ReadSound(config, config::BBARWAV, config::BARWAV, finder);
    settings.ListSound = ReadSound(config, config::BLISTWAV, config::LISTWAV, finder);
    ReadBarWidth(config, settings);
    settings.SingleClickRun = Read(config, config::BClick);
    settings.buoyVisible = Read(config, config::BuoyVisible);
    if (settings.buoyVisible)
        settings.BuoyModulePath = finder.Find(Read(config, config::BuoyDllPath), L"FWDLL\\");
    settings.HoverSelect = Read(config, config::MMInfo);
    settings.parts = ReadViewParts(config);
    // Only the low byte of the stored style is kept; for example, 0x103 becomes 3.
    settings.listViewStyle = Read(config, config::LISTVIEW_STYLE) & 0xFF;
    settings.arrangeTopDown = Read(config, config::LISTVIEW_ARRANGEMENT);
    settings.pinyinSearch = Read(config, config::PinyinSearch);
    return settings;
}

}  // namespace wq
