#include "core/skin/skin_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "core/settings/skins.h"
#include "core/text/unicode.h"

namespace wq::skin {
namespace {

Look SomeLook() {
    Look look;
    Rgb color = 0x102030;
    for (const LookKey& key : LookKeys()) look.*(key.member) = color += 0x010305;
    return look;
}

TEST(SkinFileTest, AWrittenSkinReadsBackAsItsLook) {
    for (const Look& look : {SomeLook(), BuiltInLook()}) {
        std::optional<Look> read = ParseSkin(WriteSkin(DescribeLook(look)));
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, look);
    }
}

TEST(SkinFileTest, DamagedFilesAreRefused) {
    const std::string good = WriteSkin(DescribeLook(SomeLook()));
    ASSERT_TRUE(ParseSkin(good));
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(ParseSkin(good.substr(0, length))) << "cut at " << length;

    auto patched = [&](size_t at, std::string bytes) {
        return std::string(good).replace(at, bytes.size(), bytes);
    };
    auto withLength = [&](uint32_t length) {
        std::string bytes;
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(length >> (8 * i)));
        return patched(8, bytes);
    };
    const uint32_t length = static_cast<uint32_t>(DescribeLook(SomeLook()).size());
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"magic", patched(0, "WQSKIM")},
        {"later version", patched(6, std::string("\x02\x00", 2))},
        {"length over the limit", withLength(kMaxDescriptionSize + 1)},
        {"length one short", withLength(length - 1)},
        {"length one long", withLength(length + 1)},
        {"zlib data", patched(good.size() / 2, "\xFF\x00\xFF")},
        {"trailing bytes", good + "x"},
        {"description with a bad line", WriteSkin("caption = #123456\nnonsense\n")},
    };
    for (const Case& c : cases) EXPECT_FALSE(ParseSkin(c.bytes)) << c.what;

    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        std::string bytes(random() % 300, '\0');
        for (char& b : bytes) b = static_cast<char>(random());
        EXPECT_FALSE(ParseSkin(bytes));
        EXPECT_FALSE(ParseSkin(std::string(kSkinMagic) + bytes));
    }
}

TEST(SkinFileTest, DescriptionLinesAreReadStrictly) {
    std::optional<Look> look =
        ParseDescription("# a comment\n\n; another\r\n  caption =  #A0b1C2 \r\nlist_text=#000001");
    ASSERT_TRUE(look);
    Look expected = BuiltInLook();
    expected.caption = 0xA0B1C2;
    expected.listText = 0x000001;
    EXPECT_EQ(*look, expected);

    for (const char* bad : {"caption #123456", "caption = 123456", "caption = #12345",
                            "caption = #1234567", "caption = #12345G", " = #123456",
                            "caption = #123456\ncaption = #654321", "caption = red"})
        EXPECT_FALSE(ParseDescription(bad)) << bad;

    // A key of a later version is passed over by the program, refused for the
    // skins that ship with it.
    const char* later = "caption = #123456\nglass_depth = #000003\n";
    ASSERT_TRUE(ParseDescription(later));
    EXPECT_EQ(ParseDescription(later)->caption, 0x123456u);
    EXPECT_FALSE(ParseDescription(later, UnknownKeys::Refuse));
    EXPECT_FALSE(ParseDescription("glass_depth = deep"));
}

TEST(SkinFileTest, ContrastRatioFollowsWcag) {
    EXPECT_DOUBLE_EQ(ContrastRatio(0x000000, 0xFFFFFF), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(0x336699, 0x336699), 1.0);
    EXPECT_NEAR(ContrastRatio(0x777777, 0xFFFFFF), 4.48, 0.01);
    EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0x767676), 4.54, 0.01);
    EXPECT_NEAR(ContrastRatio(0xFF0000, 0xFFFFFF), 4.0, 0.01);
}

std::string ShippedSource(std::wstring_view name) {
    std::ifstream in(std::string(WQ_SKIN_SOURCES) + "/" + WideToUtf8(std::wstring(name)) + ".txt",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Text, and the background it is drawn on.
struct Pair {
    const char* what;
    Rgb Look::*text;
    Rgb Look::*background;
};

constexpr Pair kTextPairs[] = {
    {"caption", &Look::captionText, &Look::caption},
    {"inactive caption", &Look::captionTextInactive, &Look::captionInactive},
    {"caption button hot", &Look::captionText, &Look::captionButtonHot},
    {"caption button pressed", &Look::captionText, &Look::captionButtonPressed},
    {"close hot", &Look::captionText, &Look::closeHot},
    {"close pressed", &Look::captionText, &Look::closePressed},
    {"band", &Look::bandText, &Look::band},
    {"band hot", &Look::bandText, &Look::bandHot},
    {"band pressed", &Look::bandText, &Look::bandPressed},
    {"face", &Look::faceText, &Look::face},
    {"side bar header", &Look::sideBarHeaderText, &Look::sideBarHeader},
    {"side bar header hot", &Look::sideBarHeaderText, &Look::sideBarHeaderHot},
    {"side bar entry", &Look::sideBarText, &Look::sideBar},
    {"side bar entry hot", &Look::sideBarText, &Look::sideBarHot},
    {"side bar selection", &Look::sideBarSelectionText, &Look::sideBarSelection},
    {"item list", &Look::listText, &Look::list},
    {"item list selection", &Look::listSelectionText, &Look::listSelection},
    {"info bar", &Look::infoBarText, &Look::infoBar},
    {"dialog strip", &Look::stripText, &Look::strip},
    {"dialog page", &Look::pageText, &Look::page},
    {"page button", &Look::pageButtonText, &Look::pageButton},
    {"page button hot", &Look::pageButtonText, &Look::pageButtonHot},
    {"page button chosen", &Look::pageButtonChosenText, &Look::pageButtonChosen},
    {"menu", &Look::menuText, &Look::menu},
    {"menu hot", &Look::menuHotText, &Look::menuHot},
    {"pop-up", &Look::popUpText, &Look::popUp},
    {"pop-up hot", &Look::popUpText, &Look::popUpHot},
    {"notice top", &Look::noticeText, &Look::noticeTop},
    {"notice bottom", &Look::noticeText, &Look::noticeBottom},
};

// Check boxes and edit boxes on a page draw their text in the system's colour.
constexpr Rgb kSystemText = 0x000000;

void ExpectReadable(const Look& look) {
    for (const Pair& pair : kTextPairs)
        EXPECT_GE(ContrastRatio(look.*pair.text, look.*pair.background), 4.5) << pair.what;
    EXPECT_GE(ContrastRatio(kSystemText, look.page), 4.5) << "system text on a page";
}

TEST(BuiltInLookTest, KeepsTextReadable) {
    ExpectReadable(BuiltInLook());
}

TEST(ShippedSkinsTest, EachSetsEveryKeyAndKeepsTextReadable) {
    std::set<std::string> descriptions;
    for (std::wstring_view name : SkinNames()) {
        SCOPED_TRACE(WideToUtf8(std::wstring(name)));
        std::string source = ShippedSource(name);
        std::optional<Look> look = ParseDescription(source, UnknownKeys::Refuse);
        ASSERT_TRUE(look);
        for (const LookKey& key : LookKeys())
            EXPECT_NE(source.find("\n" + std::string(key.name) + " ="), std::string::npos)
                << key.name;
        ExpectReadable(*look);
        descriptions.insert(DescribeLook(*look));
    }
    EXPECT_EQ(descriptions.size(), SkinNames().size()) << "two skins look the same";
    EXPECT_FALSE(descriptions.contains(DescribeLook(BuiltInLook())));
}

}  // namespace
}  // namespace wq::skin
