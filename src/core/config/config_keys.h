// Every key of TextFile\Config.ini with its section, type and default.
#pragma once

#include <string>
#include <string_view>

#include "core/ini/my_ini.h"

namespace wq {

struct BoolKey {
    std::wstring_view section;
    std::wstring_view name;
    bool fallback;
};

struct IntKey {
    std::wstring_view section;
    std::wstring_view name;
    int fallback;
};

struct StringKey {
    std::wstring_view section;
    std::wstring_view name;
};

bool Read(TMyIni& ini, const BoolKey& key);
int Read(TMyIni& ini, const IntKey& key);
std::wstring Read(TMyIni& ini, const StringKey& key);
void Write(TMyIni& ini, const BoolKey& key, bool value);
void Write(TMyIni& ini, const IntKey& key, int value);
void Write(TMyIni& ini, const StringKey& key, std::wstring_view value);
void Delete(TMyIni& ini, const StringKey& key);

namespace config {

inline constexpr std::wstring_view kForm = L"ZRFORM";
inline constexpr std::wstring_view kHotkey = L"HOTKEY";
inline constexpr std::wstring_view kMonitoring = L"Monitoring";

// [ZRFORM]
inline constexpr BoolKey BformXy{kForm, L"BformXy", true};
inline constexpr IntKey MFX{kForm, L"MFX", 171};
inline constexpr IntKey MFY{kForm, L"MFY", 130};
inline constexpr BoolKey SelfWH{kForm, L"SelfWH", false};
inline constexpr IntKey SelfW{kForm, L"SelfW", 756};
inline constexpr IntKey SelfH{kForm, L"SelfH", 550};
inline constexpr BoolKey HideForm{kForm, L"HideForm", true};
inline constexpr StringKey RunWeb{kForm, L"RunWeb"};
inline constexpr StringKey Items_Str{kForm, L"Items_Str"};
inline constexpr StringKey List{kForm, L"List"};
inline constexpr StringKey Skin{kForm, L"Skin"};
inline constexpr BoolKey Restore{kForm, L"Restore", false};
inline constexpr StringKey CaptionDiy{kForm, L"CaptionDiy"};
inline constexpr BoolKey BBARWAV{kForm, L"BBARWAV", true};
inline constexpr StringKey BARWAV{kForm, L"BARWAV"};
inline constexpr BoolKey BLISTWAV{kForm, L"BLISTWAV", true};
inline constexpr StringKey LISTWAV{kForm, L"LISTWAV"};
inline constexpr BoolKey BBarWidth{kForm, L"BBarWidth", false};
inline constexpr IntKey BarWidth{kForm, L"BarWidth", 0};
inline constexpr BoolKey BClick{kForm, L"BClick", false};
inline constexpr BoolKey MMInfo{kForm, L"MMInfo", true};
inline constexpr BoolKey Monitoring{kForm, L"Monitoring", true};
inline constexpr StringKey AppItem{kForm, L"AppItem"};
inline constexpr StringKey WebItem{kForm, L"WebItem"};
inline constexpr StringKey DirItem{kForm, L"DirItem"};
inline constexpr BoolKey BuoyVisible{kForm, L"BuoyVisible", true};
inline constexpr StringKey BuoyDllPath{kForm, L"BuoyDllPath"};
inline constexpr StringKey BuoyImage{kForm, L"BuoyImage"};
inline constexpr BoolKey BuoyStayOnTop{kForm, L"BuoyStayOnTop", true};
inline constexpr BoolKey BuoyXY{kForm, L"BuoyXY", false};
inline constexpr IntKey BuoyABValue{kForm, L"BuoyABValue", 255};
// The buoy window's left and top edges, saved by the buoy module while BuoyXY is on.
inline constexpr IntKey BuoyX{kForm, L"BuoyX", 0};
inline constexpr IntKey BuoyY{kForm, L"BuoyY", 0};
inline constexpr BoolKey SHOW_TOOLBAR{kForm, L"SHOW_TOOLBAR", true};
inline constexpr BoolKey SHOW_FASTBAR{kForm, L"SHOW_FASTBAR", true};
inline constexpr BoolKey SHOW_SEARCHBAR{kForm, L"SHOW_SEARCHBAR", true};
inline constexpr BoolKey SHOW_BUTTON_TRAY{kForm, L"SHOW_BUTTON_TRAY", true};
inline constexpr BoolKey SHOW_BUTTON_ROLLUP{kForm, L"SHOW_BUTTON_ROLLUP", true};
inline constexpr BoolKey SHOW_LISTBAR{kForm, L"SHOW_LISTBAR", true};
inline constexpr BoolKey SHOW_INFOBAR{kForm, L"SHOW_INFOBAR", true};
inline constexpr IntKey LISTVIEW_STYLE{kForm, L"LISTVIEW_STYLE", 0};
inline constexpr BoolKey LISTVIEW_ARRANGEMENT{kForm, L"LISTVIEW_ARRANGEMENT", true};
// Whether the item search also finds Chinese names by their pinyin readings.
inline constexpr BoolKey PinyinSearch{kForm, L"PinyinSearch", true};
// The maker's web server ("https://host"); empty: no server, its pages stay closed.
inline constexpr StringKey WebServer{kForm, L"WebServer"};
// Seconds from start to the news download, once per run.
inline constexpr IntKey NewsDelay{kForm, L"NewsDelay", 70};

// [HOTKEY]: shortcut texts; deleted, not emptied, when removed.
inline constexpr StringKey QSHOTKEY{kHotkey, L"QSHOTKEY"};
inline constexpr StringKey RUNHOTKEY{kHotkey, L"RUNHOTKEY"};
inline constexpr StringKey RUNLIST{kHotkey, L"RUNLIST"};

// [Monitoring]: watched desktop folders, with a trailing backslash.
inline constexpr StringKey Desktop1{kMonitoring, L"Desktop1"};
inline constexpr StringKey Desktop2{kMonitoring, L"Desktop2"};

}  // namespace config
}  // namespace wq
