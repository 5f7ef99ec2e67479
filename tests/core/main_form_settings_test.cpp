/*
 * Checks ReadMainFormSettings, which turns the [ZRFORM] section of a configuration file into a
 * MainFormSettings value. The fixture writes the given text to Config.ini in a temporary folder
 * and reads it through TMyIni. It passes a SettingsEnvironment holding the program folder, the
 * program-files folder, the base caption and a predicate that says whether a file exists. Because
 * that predicate consults files_ instead of the disk, every path lookup in these tests has a fixed
 * answer.
 */
#include "core/config/main_form_settings.h"

#include <gtest/gtest.h>

#include <set>

#include "temp_folder.h"

namespace wq {
namespace {

class MainFormSettingsTest : public TempFolderTest {
  protected:
    // Each call rewrites Config.ini and opens a fresh TMyIni, so cases never see one another's
    // keys.
    MainFormSettings Read(const std::string& text) {
        Put("Config.ini", text);
        TMyIni config(PathOf("Config.ini"));
        SettingsEnvironment environment{
            L"D:\\Wq\\", L"C:\\Program Files", L"Wq-Lunquo",
            [this](const std::wstring& path) { return files_.count(path) > 0; }};
        return ReadMainFormSettings(config, environment);
    }

    // Relative names in the cases resolve to these paths inside the program folder, in its WAV,
    // Skins and FWDLL subfolders or directly below it. A file not listed here counts as missing.
    std::set<std::wstring> files_{L"C:\\Browsers\\ff.exe",    L"D:\\Wq\\WAV\\click.wav",
                                  L"C:\\Sounds\\list.wav",    L"D:\\Wq\\Skins\\Blue.skn",
                                  L"D:\\Wq\\FWDLL\\Buoy.dll", L"C:\\Mods\\Own.dll",
                                  L"D:\\Wq\\Tools\\b.exe"};
};

// With no keys, the browser is the one under the program-files folder and the caption is the base
// caption alone. Both sounds are switched on with no file.
TEST_F(MainFormSettingsTest, AnEmptyConfigurationGivesTheDefaults) {
    MainFormSettings expected;
    expected.BrowserPath = L"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE";
    expected.caption = L"Wq-Lunquo";
    expected.BarSound = {true, L""};
    expected.ListSound = {true, L""};
    MainFormSettings settings = Read("");
    EXPECT_EQ(settings, expected);
    // Spelled out, as the window sees them.
    EXPECT_TRUE(settings.HoverSelect);
    EXPECT_FALSE(settings.SingleClickRun);
    EXPECT_FALSE(settings.RecycleOnDelete);
    EXPECT_TRUE(settings.HideAfterRun);
    EXPECT_EQ(settings.parts, ViewParts{});
    EXPECT_TRUE(settings.parts.toolBar && settings.parts.infoBar);
    EXPECT_EQ(settings.listViewStyle, 0);
    EXPECT_TRUE(settings.arrangeTopDown);
    EXPECT_TRUE(settings.pinyinSearch);
    EXPECT_EQ(settings.barWidth, 105);
    EXPECT_FALSE(settings.barSizesToContents);
    EXPECT_EQ(settings.startUpBar, L"");
    EXPECT_EQ(settings.BuoyModulePath, L"");
}

// A path that exists as written is kept; a relative name is looked up in its program subfolder; a
// name found nowhere gives an empty path. For sounds, a missing file keeps the sound switched on
// with no file. BBARWAV=0 switches the bar sound off and drops its file. BuoyVisible=0 drops the
// module path even though Buoy.dll exists.
TEST_F(MainFormSettingsTest, FilesAreFoundAsWrittenOrInTheirProgramSubfolder) {
    struct Case {
        const char* text;
        std::function<void(const MainFormSettings&)> check;
    } cases[] = {
        {"[ZRFORM]\r\nRunWeb=C:\\Browsers\\ff.exe\r\n",
         [](auto& s) { EXPECT_EQ(s.BrowserPath, L"C:\\Browsers\\ff.exe"); }},
        {"[ZRFORM]\r\nRunWeb=Tools\\b.exe\r\n",
         [](auto& s) { EXPECT_EQ(s.BrowserPath, L"D:\\Wq\\Tools\\b.exe"); }},
        {"[ZRFORM]\r\nBARWAV=click.wav\r\nLISTWAV=C:\\Sounds\\list.wav\r\n",
         [](auto& s) {
             EXPECT_EQ(s.BarSound, (TPlayMUSIC{true, L"D:\\Wq\\WAV\\click.wav"}));
             EXPECT_EQ(s.ListSound, (TPlayMUSIC{true, L"C:\\Sounds\\list.wav"}));
         }},
        {"[ZRFORM]\r\nBBARWAV=0\r\nBARWAV=click.wav\r\nLISTWAV=missing.wav\r\n",
         [](auto& s) {
             EXPECT_EQ(s.BarSound, (TPlayMUSIC{false, L""}));
             EXPECT_EQ(s.ListSound, (TPlayMUSIC{true, L""}));
         }},
        {"[ZRFORM]\r\nSkin=Blue.skn\r\n",
         [](auto& s) { EXPECT_EQ(s.skinFile, L"D:\\Wq\\Skins\\Blue.skn"); }},
        {"[ZRFORM]\r\nSkin=Red.skn\r\n", [](auto& s) { EXPECT_EQ(s.skinFile, L""); }},
        {"[ZRFORM]\r\nBuoyDllPath=Buoy.dll\r\n",
         [](auto& s) { EXPECT_EQ(s.BuoyModulePath, L"D:\\Wq\\FWDLL\\Buoy.dll"); }},
        {"[ZRFORM]\r\nBuoyDllPath=C:\\Mods\\Own.dll\r\n",
         [](auto& s) { EXPECT_EQ(s.BuoyModulePath, L"C:\\Mods\\Own.dll"); }},
        {"[ZRFORM]\r\nBuoyDllPath=Gone.dll\r\n", [](auto& s) { EXPECT_EQ(s.BuoyModulePath, L""); }},
        {"[ZRFORM]\r\nBuoyVisible=0\r\nBuoyDllPath=Buoy.dll\r\n",
         [](auto& s) {
             EXPECT_FALSE(s.buoyVisible);
             EXPECT_EQ(s.BuoyModulePath, L"");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.check(Read(c.text));
    }
}

// Some switches are stored inverted under their keys: HideForm=0 clears HideAfterRun and MMInfo=0
// clears HoverSelect. Restore=1 and BClick=1 set RecycleOnDelete and SingleClickRun.
TEST_F(MainFormSettingsTest, SwitchesWidthsStylesAndCaption) {
    MainFormSettings s = Read(
        "[ZRFORM]\r\nHideForm=0\r\nRestore=1\r\nBClick=1\r\nMMInfo=0\r\nCaptionDiy=v 2\r\n"
        "Items_Str=Work\r\nList=Mail\r\nLISTVIEW_STYLE=259\r\nLISTVIEW_ARRANGEMENT=0\r\n"
        "SHOW_TOOLBAR=0\r\nSHOW_LISTBAR=0\r\nBarWidth=160\r\nPinyinSearch=0\r\n");
    EXPECT_FALSE(s.HideAfterRun);
    EXPECT_TRUE(s.RecycleOnDelete);
    EXPECT_TRUE(s.SingleClickRun);
    EXPECT_FALSE(s.HoverSelect);
    // CaptionDiy is appended straight after the base caption, so "v 2" gives the base caption
    // followed by "v 2".
    EXPECT_EQ(s.caption, L"Wq-Lunquov 2");  // no separator
    EXPECT_EQ(s.startUpBar, L"Work");
    EXPECT_EQ(s.startUpList, L"Mail");
    // Only the low byte is kept: 259 is 0x103, which leaves 3.
    EXPECT_EQ(s.listViewStyle, 3);  // low 8 bits of 259
    EXPECT_FALSE(s.arrangeTopDown);
    EXPECT_EQ(s.parts, (ViewParts{false, true, true, true, true, false, true}));
    EXPECT_EQ(s.barWidth, 160);
    EXPECT_FALSE(s.pinyinSearch);

    // When BBarWidth is on, BarWidth is ignored and the width stays at its default of 105.
    s = Read("[ZRFORM]\r\nBBarWidth=1\r\nBarWidth=160\r\n");
    EXPECT_TRUE(s.barSizesToContents);
    EXPECT_EQ(s.barWidth, 105);
}

}  // namespace
}  // namespace wq
