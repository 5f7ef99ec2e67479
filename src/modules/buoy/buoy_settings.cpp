/*
 * Reads the buoy's settings from the program's Config.ini and writes its position back to that
 * file. Each call opens the file anew, so it sees what is on disk at that moment. A stored picture
 * that is missing falls back to the buoy picture under the program's Images folder. The position
 * is read and saved only while the BuoyXY switch is on.
 */
#include "modules/buoy/buoy_settings.h"

#include <shlwapi.h>

#include <algorithm>

#include "core/config/config_keys.h"
#include "platform/process.h"

namespace wq::buoy {

namespace {

TMyIni OpenConfig() {
    return TMyIni(ProgramFolder() + L"TextFile\\Config.ini");
}

std::optional<int> ReadStoredInteger(TMyIni& config, const IntKey& key) {
    return ParseIniInteger(config.ReadString(key.section, key.name));
}

std::wstring PicturePath(TMyIni& config) {
    std::wstring stored = Read(config, config::BuoyImage);
    if (!stored.empty()) {
        // A relative stored path is taken from the program folder, and a stored file that no
        // longer exists is treated as if none were stored.
        std::wstring path = ResolvePicturePath(stored);
        if (FileExists(path)) return path;
    }
    return ProgramFolder() + L"Images\\BUOY\\WQBUOY.png";
}

std::optional<POINT> SavedPosition(TMyIni& config) {
    if (!Read(config, config::BuoyXY)) return std::nullopt;
    auto x = ReadStoredInteger(config, config::BuoyX);
    auto y = ReadStoredInteger(config, config::BuoyY);
    // If only one of the two coordinates parses, no position is used.
    if (!x || !y) return std::nullopt;
    return POINT{*x, *y};
}

}  // namespace

BuoySettings ReadBuoySettings() {
    TMyIni config = OpenConfig();
    BuoySettings settings;
    settings.picture = PicturePath(config);
    settings.stayOnTop = Read(config, config::BuoyStayOnTop);
    // A stored value outside 0..255 is clamped: 300 becomes 255 and -5 becomes 0.
    settings.opacity = ClampOpacity(Read(config, config::BuoyABValue));
    settings.position = SavedPosition(config);
    return settings;
}

std::wstring ResolvePicturePath(const std::wstring& path) {
    // The program folder is joined without a separator, as every other path built on ProgramFolder
    // here is.
    return PathIsRelativeW(path.c_str()) ? ProgramFolder() + path : path;
}

BYTE ClampOpacity(int value) {
    return static_cast<BYTE>(std::clamp(value, 0, 255));
}

void SaveBuoyPositionIfRemembered(POINT topLeft) {
    TMyIni config = OpenConfig();
    if (!Read(config, config::BuoyXY)) return;
    // Both keys in one replacement of the file: never a new left with an old top.
    config.Update([&](IniDocument& document) {
        // The two writes are joined with |=, not ||, so the second write runs even when the first
        // already changed a value. The result says whether either write changed anything.
        bool changed =
            document.Write(config::BuoyX.section, config::BuoyX.name, std::to_wstring(topLeft.x));
        changed |=
            document.Write(config::BuoyY.section, config::BuoyY.name, std::to_wstring(topLeft.y));
        return changed;
    });
}

}  // namespace wq::buoy
