/*
 * Checks reading and saving the main window's position and size and the side bar width in the
 * ZRFORM section of Config.ini. Stored values are in 96-dpi units. ReadMainFormPlacement scales
 * them to the given dpi and SaveMainFormBounds scales back. The position is saved according to the
 * caller's switch and the size according to the stored SelfWH key. Cases that save nothing must
 * leave the file byte for byte as written.
 */
#include "core/config/main_form_geometry.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace wq {
namespace {

class MainFormGeometryTest : public TempFolderTest {
  protected:
    // Writes the given text as Config.ini and opens it, so each case starts from its own file.
    TMyIni Config(const std::string& text) {
        Put("Config.ini", text);
        return TMyIni(PathOf("Config.ini"));
    }
};

TEST_F(MainFormGeometryTest, ReadsPlacementWithDefaultsAndTheRememberSwitch) {
    struct Case {
        const char* text;
        std::optional<FormPosition> position;
        int width, height;
    } cases[] = {
        {"", FormPosition{171, 130}, 756, 550},
        {"[ZRFORM]\r\nMFX=-20\r\nMFY=0x20\r\nSelfW=abc\r\nSelfH=\r\n", FormPosition{-20, 32}, 756,
         550},
        {"[ZRFORM]\r\nBformXy=2\r\nMFX=5\r\nMFY=6\r\n", FormPosition{5, 6}, 756, 550},
        // The stored size applies even when it is not being remembered.
        {"[ZRFORM]\r\nBformXy=0\r\nMFX=300\r\nMFY=250\r\nSelfWH=0\r\nSelfW=900\r\nSelfH=700\r\n",
         std::nullopt, 900, 700},
    };
    for (const Case& c : cases) {
        TMyIni config = Config(c.text);
        MainFormPlacement placement = ReadMainFormPlacement(config, 96);
        EXPECT_EQ(placement.rememberPosition, c.position.has_value()) << c.text;
        EXPECT_EQ(placement.position, c.position) << c.text;
        EXPECT_EQ(placement.width, c.width) << c.text;
        EXPECT_EQ(placement.height, c.height) << c.text;
    }
}

TEST_F(MainFormGeometryTest, SavesPositionByTheSwitchGivenAndSizeBySelfWH) {
    struct Case {
        bool rememberPosition;
        const char* text;
        bool positionSaved, sizeSaved;
    } cases[] = {
        {true, "", true, false},
        // The process-wide switch counts, not the key as it stands now.
        {true, "[ZRFORM]\r\nBformXy=0\r\nSelfWH=1\r\n", true, true},
        {false, "[ZRFORM]\r\nSelfWH=1\r\n", false, true},
        {false, "[ZRFORM]\r\nSelfWH=0\r\n", false, false},
    };
    // Kept in pixels; at 96 dpi they are saved unscaled.
    const FormBounds bounds{-8, 40, 640, 480};
    for (const Case& c : cases) {
        TMyIni config = Config(c.text);
        SaveMainFormBounds(config, c.rememberPosition, bounds, 96);
        // A default of 1 tells a key left unwritten from a saved value.
        EXPECT_EQ(config.ReadInteger(L"ZRFORM", L"MFX", 1), c.positionSaved ? -8 : 1) << c.text;
        EXPECT_EQ(config.ReadInteger(L"ZRFORM", L"MFY", 1), c.positionSaved ? 40 : 1) << c.text;
        EXPECT_EQ(config.ReadInteger(L"ZRFORM", L"SelfW", 1), c.sizeSaved ? 640 : 1) << c.text;
        EXPECT_EQ(config.ReadInteger(L"ZRFORM", L"SelfH", 1), c.sizeSaved ? 480 : 1) << c.text;
        if (!c.positionSaved && !c.sizeSaved) {
            // When nothing is saved, the file must not be rewritten at all.
            EXPECT_EQ(Get("Config.ini"), c.text);
        }
    }
}

// At 150% the window opens half as large again in pixels, and what it saves
// reads back the same at any scaling.
TEST_F(MainFormGeometryTest, SizesAndPositionsAreKeptAt96Dpi) {
    TMyIni config = Config("[ZRFORM]\r\nSelfWH=1\r\n");
    // 171 x 1.5 = 256.5 rounds to 257. 130, 756 and 550 scale to 195, 1134 and 825.
    MainFormPlacement placement = ReadMainFormPlacement(config, 144);
    EXPECT_EQ(placement.position, (FormPosition{257, 195}));
    EXPECT_EQ(placement.width, 1134);
    EXPECT_EQ(placement.height, 825);
    // 301 / 1.5 = 200.67 rounds to 201, 1135 to 757 and 826 to 551, while -15 gives exactly -10.
    SaveMainFormBounds(config, true, {-15, 301, 1135, 826}, 144);
    EXPECT_EQ(config.ReadInteger(L"ZRFORM", L"MFX", 0), -10);
    EXPECT_EQ(config.ReadInteger(L"ZRFORM", L"MFY", 0), 201);
    EXPECT_EQ(config.ReadInteger(L"ZRFORM", L"SelfW", 0), 757);
    EXPECT_EQ(config.ReadInteger(L"ZRFORM", L"SelfH", 0), 551);
    // Read back at 96 dpi, the saved numbers come through unscaled.
    placement = ReadMainFormPlacement(config, 96);
    EXPECT_EQ(placement.position, (FormPosition{-10, 201}));
    EXPECT_EQ(placement.width, 757);
}

TEST_F(MainFormGeometryTest, SavesTheSideBarWidthUnlessItSizesItself) {
    // The width is saved when BBarWidth is absent or 0.
    for (const char* text : {"", "[ZRFORM]\r\nBBarWidth=0\r\n"}) {
        TMyIni config = Config(text);
        SaveSideBarWidth(config, 140);
        EXPECT_EQ(config.ReadInteger(L"ZRFORM", L"BarWidth", 0), 140) << text;
    }
    TMyIni config = Config("[ZRFORM]\r\nBBarWidth=1\r\nBarWidth=90\r\n");
    SaveSideBarWidth(config, 140);
    // With BBarWidth=1 the side bar sizes itself, so nothing is written and the old width of 90
    // stays.
    EXPECT_EQ(Get("Config.ini"), "[ZRFORM]\r\nBBarWidth=1\r\nBarWidth=90\r\n");
}

}  // namespace
}  // namespace wq
