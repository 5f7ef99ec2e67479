/*
 * Tests the rows that tie a settings control to a key in the ZRFORM section and, optionally, to
 * the copy of that setting the program holds in memory. A fill reads the copy when the row has
 * one, otherwise the key with its default. A store writes the key and also sets the copy. A row
 * whose fourth field is false shows and stores the opposite of its key.
 */
#include "core/settings/settings_options.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace wq {
namespace {

// Accessors that each pick one field out of OptionCopies. Rows hold them, so the same row reaches
// whichever copies it is handed.
bool& HideAfterRunCopy(OptionCopies& c) {
    return c.Options.HideAfterRun;
}
bool& RecycleOnDeleteCopy(OptionCopies& c) {
    return c.Options.RecycleOnDelete;
}
bool& RememberPositionCopy(OptionCopies& c) {
    return c.RememberPosition;
}
std::wstring& BrowserCopy(OptionCopies& c) {
    return c.Options.BrowserPath;
}

class SettingsOptionsTest : public TempFolderTest {
  protected:
    TMyIni& Config(const std::string& text) {
        Put("Config.ini", text);
        // Replaces any file loaded earlier, which is why later reads go through config_.
        config_.emplace(PathOf("Config.ini"));
        return *config_;
    }
    std::wstring Stored(const wchar_t* key) {
        // The "<absent>" default tells a missing key apart from one written empty.
        return config_->ReadString(L"ZRFORM", key, L"<absent>");
    }

    bool rememberPosition_ = true;
    MainFormSettings options_;
    // Declared after the two members it refers to, so they exist first. Changes made through it
    // show in rememberPosition_ and options_.
    OptionCopies copies_{rememberPosition_, options_};
    std::optional<TMyIni> config_;
};

// A check box shows the copy where the program keeps one (the file may say
// otherwise), else the key with its default.
TEST_F(SettingsOptionsTest, AFillShowsTheCopyElseTheKey) {
    TMyIni& config = Config("[ZRFORM]\r\nHideForm=1\r\nSelfWH=1\r\n");
    options_.HideAfterRun = false;
    // The copy says false although the file says 1, and the copy wins.
    EXPECT_FALSE(CheckedAtFill({1, config::HideForm, HideAfterRunCopy}, config, copies_));
    EXPECT_TRUE(CheckedAtFill({2, config::SelfWH}, config, copies_));
    EXPECT_TRUE(CheckedAtFill({3, config::MMInfo}, config, copies_)) << "default true";
    EXPECT_FALSE(CheckedAtFill({4, config::BClick}, config, copies_)) << "default false";

    options_.BrowserPath = L"C:\\ff.exe";
    Config("[ZRFORM]\r\nRunWeb=C:\\other.exe\r\nCaptionDiy=v 2\r\n");
    EXPECT_EQ(TextAtFill({5, config::RunWeb, BrowserCopy}, *config_, copies_), L"C:\\ff.exe");
    EXPECT_EQ(TextAtFill({6, config::CaptionDiy}, *config_, copies_), L"v 2");
}

TEST_F(SettingsOptionsTest, AChangeWritesTheKeyAndSetsTheCopy) {
    TMyIni& config = Config("");
    StoreChecked({1, config::BformXy, RememberPositionCopy}, false, config, copies_);
    EXPECT_FALSE(rememberPosition_);
    EXPECT_EQ(Stored(L"BformXy"), L"0");
    StoreChecked({2, config::SelfWH}, true, config, copies_);
    EXPECT_EQ(Stored(L"SelfWH"), L"1");

    StoreText({3, config::RunWeb, BrowserCopy}, L"D:\\b.exe", config, copies_);
    EXPECT_EQ(options_.BrowserPath, L"D:\\b.exe");
    EXPECT_EQ(Stored(L"RunWeb"), L"D:\\b.exe");
    StoreText({4, config::CaptionDiy}, L"", config, copies_);
    EXPECT_EQ(Stored(L"CaptionDiy"), L"") << "written empty, not deleted";
}

// The recycle-bin box says "delete directly": checked exactly when Restore is
// false, and ticking it stores Restore = 0 and deletes without the bin.
TEST_F(SettingsOptionsTest, AnInvertedBoxShowsAndStoresTheOppositeOfItsKey) {
    SettingsOption recycle{1, config::Restore, RecycleOnDeleteCopy, false};
    TMyIni& config = Config("");
    options_.RecycleOnDelete = false;
    // Inverted: a false copy shows checked, and a true one shows unchecked.
    EXPECT_TRUE(CheckedAtFill(recycle, config, copies_));
    options_.RecycleOnDelete = true;
    EXPECT_FALSE(CheckedAtFill(recycle, config, copies_));

    StoreChecked(recycle, true, config, copies_);
    EXPECT_EQ(Stored(L"Restore"), L"0");
    EXPECT_FALSE(options_.RecycleOnDelete);
    StoreChecked(recycle, false, config, copies_);
    EXPECT_EQ(Stored(L"Restore"), L"1");
    EXPECT_TRUE(options_.RecycleOnDelete);

    // Without a copy the key decides, read the same way.
    Config("[ZRFORM]\r\nRestore=1\r\n");
    // Restore=1, read inverted, gives an unchecked box.
    EXPECT_FALSE(CheckedAtFill({2, config::Restore, std::monostate{}, false}, *config_, copies_));
}

TEST_F(SettingsOptionsTest, ARowIsWellFormedWhenKeyAndCopyAgreeInType) {
    EXPECT_TRUE(IsWellFormed({1, config::HideForm, HideAfterRunCopy}));
    EXPECT_TRUE(IsWellFormed({2, config::RunWeb, BrowserCopy}));
    EXPECT_TRUE(IsWellFormed({3, config::SelfWH}));
    // A text key with a bool accessor, a bool key with a text accessor, and a null accessor are
    // each rejected.
    EXPECT_FALSE(IsWellFormed({4, config::RunWeb, HideAfterRunCopy}));
    EXPECT_FALSE(IsWellFormed({5, config::HideForm, BrowserCopy}));
    EXPECT_FALSE(IsWellFormed({6, config::HideForm, BoolCopy{nullptr}}));
}

}  // namespace
}  // namespace wq
