/*
 * Tests the skin reader and writer, and whether the shipped skins can be read. A Look written with
 * WriteLook must parse back equal. Truncated or byte-patched files must be refused, as must bad
 * description lines, bad embedded bitmaps and bad entry tables, each built with WriteSkin.
 * ParseDescription is tested on its own for its line rules and for how it treats unknown keys.
 * ContrastRatio is then applied to every text and background pair in kTextPairs, for the built-in
 * look and for each shipped skin source, including the gradient pictures made from recipe lines.
 * Shipped skins must also differ from each other and from the built-in look.
 */
#include "core/skin/skin_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "core/settings/skins.h"
#include "core/text/unicode.h"
#include "news_markup.h"

namespace wq::skin {
namespace {

using test::MakeBmp;

// Every colour key gets its own value, so a swapped field in reading or writing shows up as
// inequality. The first key gets 0x112335 and the second 0x12263A. The font, the heights and both
// pictures are set explicitly after the loop.
Look SomeLook() {
    Look look;
    Rgb color = 0x102030;
    // The compound assignment yields the updated value, so the step of 0x010305 is added before
    // each assignment rather than after.
    for (const LookKey& key : LookKeys()) look.*(key.member) = color += 0x010305;
    look.fontFace = "微软雅黑";
    look.fontSize = 11;
    look.captionHeight = 40;
    look.menuBarHeight = 30;
    look.toolBarHeight = 24;
    look.sideBarHeaderHeight = 18;
    look.captionPicture = MakeBmp(4, 64);
    look.bandPicture = MakeBmp(1, 1);
    return look;
}

// Little-endian, low byte first: 0x01020304 becomes the four bytes 04 03 02 01, as the size fields
// of a written file are patched below.
std::string Bytes32(uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
    return bytes;
}

// The three looks cover a fully changed look, the built-in one, and a default Look whose only
// change is its font face.
TEST(SkinFileTest, AWrittenSkinReadsBackAsItsLook) {
    Look fontOnly;
    fontOnly.fontFace = "Tahoma";
    for (const Look& look : {SomeLook(), BuiltInLook(), fontOnly}) {
        std::optional<Look> read = ParseSkin(WriteLook(look));
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, look);
    }
}

// Where the fields of the first entry lie in a written file.
constexpr size_t kCountAt = 8, kFirstNameAt = 11, kFirstSizeAt = 19;

TEST(SkinFileTest, DamagedFilesAreRefused) {
    const std::string good = WriteLook(SomeLook());
    ASSERT_TRUE(ParseSkin(good));
    // Every proper prefix, down to the empty string, must be refused, so the reader has to check
    // each length before it uses it.
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(ParseSkin(good.substr(0, length))) << "cut at " << length;

    // Copies the good file and overwrites bytes.size() bytes at the offset, so the length stays
    // the same and only the chosen field differs.
    auto patched = [&](size_t at, std::string bytes) {
        return std::string(good).replace(at, bytes.size(), bytes);
    };
    // The description length of SomeLook, which the first entry's size field is patched to miss by
    // one in either direction.
    const uint32_t length = static_cast<uint32_t>(DescribeLook(SomeLook()).size());
    const std::string picture = MakeBmp(2, 2);
    // Builds a file whose description names one picture, p.bmp, with the given lines placed before
    // that picture line.
    auto withPicture = [](std::string description, std::string bytes) {
        SkinEntry entry{"p.bmp", std::move(bytes)};
        return WriteSkin(description + "caption_picture = p.bmp\n", {&entry, 1});
    };
    // Damages the 2×2 bitmap at a byte offset before packing it, so that the bitmap checks are
    // reached and not the archive checks.
    auto bmpPatched = [&](size_t at, std::string bytes) {
        return withPicture("", std::string(picture).replace(at, bytes.size(), bytes));
    };
    // One entry more than kMaxPictures, each with its own name, so that only the count can be at
    // fault.
    std::vector<SkinEntry> nine(kMaxPictures + 1, SkinEntry{"", picture});
    for (size_t i = 0; i < nine.size(); ++i) nine[i].name = std::to_string(i) + ".bmp";
    // Five large pictures of one colour: small packed, too many bytes unpacked.
    std::vector<SkinEntry> large(5, SkinEntry{"", MakeBmp(kMaxPictureSide, 280)});
    for (size_t i = 0; i < large.size(); ++i) large[i].name = std::to_string(i) + ".bmp";
    // Two entries share a name, and one entry takes the description's reserved name, so the entry
    // table must reject both.
    SkinEntry twice[] = {{"a.bmp", picture}, {"a.bmp", picture}};
    SkinEntry description[] = {{std::string(kDescriptionEntry), ""}};
    SkinEntry badNames[] = {{"a/b.bmp", picture}};
    SkinEntry notPicture[] = {{"notes.bmp", "plain text"}};
    // Each case names its fault, and the name is printed if the reader accepts those bytes.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"magic", patched(0, "WQSKIM")},
        {"the first version", patched(6, std::string("\x01\x00", 2))},
        {"no entries", patched(kCountAt, std::string("\x00\x00", 2))},
        {"more entries than written", patched(kCountAt, std::string("\x04\x00", 2))},
        {"first entry not the description", patched(kFirstNameAt, "S")},
        {"description over the limit", patched(kFirstSizeAt, Bytes32(kMaxDescriptionSize + 1))},
        {"description one short", patched(kFirstSizeAt, Bytes32(length - 1))},
        {"description one long", patched(kFirstSizeAt, Bytes32(length + 1))},
        {"zlib data", patched(good.size() / 2, "\xFF\x00\xFF")},
        {"trailing bytes", good + "x"},
        {"description with a bad line", WriteSkin("caption = #123456\nnonsense\n")},
        {"font size too small", WriteSkin("font_size = 5\n")},
        {"font size too large", WriteSkin("font_size = 17\n")},
        {"caption too low", WriteSkin("caption_height = 23\n")},
        {"tool bar too high", WriteSkin("tool_bar_height = 49\n")},
        {"menu bar of no height", WriteSkin("menu_bar_height = 0\n")},
        {"missing picture", withPicture("band_picture = q.bmp\n", picture)},
        {"picture that is no bitmap", withPicture("", "plain text, not a picture")},
        {"bitmap cut short", withPicture("", picture.substr(0, picture.size() - 1))},
        {"8-bit bitmap", bmpPatched(28, std::string("\x08\x00", 2))},
        {"RLE bitmap", bmpPatched(30, std::string("\x01\x00", 2))},
        {"core header bitmap", bmpPatched(14, std::string("\x0C\x00", 2))},
        {"picture too wide", withPicture("", MakeBmp(kMaxPictureSide + 1, 1))},
        {"too many pictures", WriteSkin("", nine)},
        {"pictures too large together", WriteSkin("", large)},
        {"entry name twice", WriteSkin("", twice)},
        {"description twice", WriteSkin("", description)},
        {"entry name with a slash", WriteSkin("", badNames)},
        {"entry that is no picture", WriteSkin("", notPicture)},
    };
    // Every case must be refused.
    for (const Case& c : cases) EXPECT_FALSE(ParseSkin(c.bytes)) << c.what;
    // The same files less the fault read: the table refuses for its reasons.
    EXPECT_TRUE(ParseSkin(withPicture("", picture)));
    // The limits are inclusive: font size 16 is read while 17 is refused.
    EXPECT_TRUE(ParseSkin(WriteSkin("font_size = 16\ncaption_height = 48\n")));
    // Exactly kMaxPictures pictures are accepted, against one more refused above.
    EXPECT_TRUE(ParseSkin(WriteSkin("", std::span(nine).first(kMaxPictures))));
    // Four of the large pictures fit within the unpacked total, where five are refused.
    EXPECT_TRUE(ParseSkin(WriteSkin("", std::span(large).first(4))));
    // A width of exactly kMaxPictureSide is accepted, where one more is refused.
    EXPECT_TRUE(ParseSkin(withPicture("", MakeBmp(kMaxPictureSide, 1))));

    // A fixed seed makes the 200 random inputs the same on every run.
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        // Lengths range from 0 to 299 bytes.
        std::string bytes(random() % 300, '\0');
        for (char& b : bytes) b = static_cast<char>(random());
        EXPECT_FALSE(ParseSkin(bytes));
        // Prefixing the magic makes the random bytes get past the magic check, so the checks
        // behind it are exercised too.
        EXPECT_FALSE(ParseSkin(std::string(kSkinMagic) + bytes));
    }
}

// One description exercises the tolerated forms: comments starting with '#' or ';', blank lines,
// CRLF endings, spaces around '=' and around values, hex colours in either case, inner spaces in a
// font face, and a leading zero in a height. Keys that are not set keep their BuiltInLook values.
// A picture key goes into pictures as a pair of its key and the file name exactly as written.
TEST(SkinFileTest, DescriptionLinesAreReadStrictly) {
    std::optional<Description> read = ParseDescription(
        "# a comment\n\n; another\r\n  caption =  #A0b1C2 \r\nlist_text=#000001\n"
        "font = 微软 雅黑 \nfont_size=9\ncaption_height = 024\nband_picture = band-1.BMP\n");
    ASSERT_TRUE(read);
    Look expected = BuiltInLook();
    expected.caption = 0xA0B1C2;
    expected.listText = 0x000001;
    expected.fontFace = "微软 雅黑";
    expected.fontSize = 9;
    expected.captionHeight = 24;
    EXPECT_EQ(read->look, expected);
    ASSERT_EQ(read->pictures.size(), 1u);
    EXPECT_EQ(read->pictures[0].first->name, "band_picture");
    EXPECT_EQ(read->pictures[0].second, "band-1.BMP");

    // A font face of exactly kMaxFontFaceLength is accepted, while one more character appears
    // among the bad lines.
    const std::string longestFace(kMaxFontFaceLength, 'x');
    EXPECT_TRUE(ParseDescription("font = " + longestFace));
    // Each line is refused on its own. The faults are a missing '=', a colour without '#', too
    // few, too many or non-hex digits, an empty key, a repeated key, a colour name, an empty or
    // overlong font, a control byte, malformed UTF-8, a fraction, a sign or extra leading zeros in
    // a size, a colour given for a height, and picture names that are empty, climb folders,
    // contain a space, lack the bitmap extension or run to 65 characters.
    const std::string bad[] = {"caption #123456",
                               "caption = 123456",
                               "caption = #12345",
                               "caption = #1234567",
                               "caption = #12345G",
                               " = #123456",
                               "caption = #123456\ncaption = #654321",
                               "caption = red",
                               "font =",
                               "font = " + longestFace + "x",
                               "font = a\x01"
                               "b",
                               "font = \xE5\xBE",
                               "font = \xC0\xAF",
                               "font_size = 9.5",
                               "font_size = -9",
                               "font_size = +9",
                               "font_size = 0009",
                               "caption_height = #000030",
                               "caption_picture =",
                               "caption_picture = ../x.bmp",
                               "caption_picture = a b.bmp",
                               "caption_picture = skin.txt",
                               "caption_picture = " + std::string(65, 'p')};
    for (const std::string& line : bad) EXPECT_FALSE(ParseDescription(line)) << line;

    // A key of a later version is passed over by the program whatever its
    // value, refused for the skins that ship with it.
    const char* later = "caption = #123456\nglass_depth = deep\n";
    // By default an unknown key is passed over and the known keys around it are still read, while
    // UnknownKeys::Refuse fails the whole description.
    ASSERT_TRUE(ParseDescription(later));
    EXPECT_EQ(ParseDescription(later)->look.caption, 0x123456u);
    EXPECT_FALSE(ParseDescription(later, UnknownKeys::Refuse));
}

// The ratio runs from 1, for equal colours, to 21, for black on white, and the order of the
// arguments does not matter. 0x777777 and 0x767676 on white fall either side of the 4.5 threshold
// used below.
TEST(SkinFileTest, ContrastRatioFollowsWcag) {
    EXPECT_DOUBLE_EQ(ContrastRatio(0x000000, 0xFFFFFF), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(0x336699, 0x336699), 1.0);
    EXPECT_NEAR(ContrastRatio(0x777777, 0xFFFFFF), 4.48, 0.01);
    EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0x767676), 4.54, 0.01);
    EXPECT_NEAR(ContrastRatio(0xFF0000, 0xFFFFFF), 4.0, 0.01);
}

// Reads the raw bytes of a skin's source text from the WQ_SKIN_SOURCES folder, returning an empty
// string if the file cannot be opened.
std::string ShippedSource(std::wstring_view name) {
    std::ifstream in(std::string(WQ_SKIN_SOURCES) + "/" + WideToUtf8(std::wstring(name)) + ".txt",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Text, and the background it is drawn on.
struct Pair {
    const char* what;
    // Member pointer to the colour the text is drawn in.
    Rgb Look::*text;
    // Member pointer to the colour behind that text.
    Rgb Look::*background;
};

// Several text colours are checked against more than one background, such as captionText on the
// caption, its buttons and the close button in each state.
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

// Each pair, and black system text on the page colour, must reach at least 4.5:1.
void ExpectReadable(const Look& look) {
    for (const Pair& pair : kTextPairs)
        EXPECT_GE(ContrastRatio(look.*pair.text, look.*pair.background), 4.5) << pair.what;
    EXPECT_GE(ContrastRatio(kSystemText, look.page), 4.5) << "system text on a page";
}

// The text drawn on each picture a description may name.
Rgb Look::*TextOn(std::string_view pictureKey) {
    // Any key other than caption_picture is taken to carry band text.
    return pictureKey == "caption_picture" ? &Look::captionText : &Look::bandText;
}

// A shipped picture is a gradient made at build time from the colours of
// its recipe line, `#! NAME = #TOP #BOTTOM`: the text must hold against both
// ends and the middle, which bound every row between.
void ExpectReadableOnPictures(const Description& read, std::string_view source) {
    // Each named picture needs a recipe line in the source. Its text colour is checked against the
    // top colour, the bottom colour and their midpoint.
    for (const auto& [key, name] : read.pictures) {
        SCOPED_TRACE(name);
        // The leading newline means the recipe must start a line, and the match stops right after
        // the '#' of the top colour.
        std::string recipe = "\n#! " + name + " = #";
        size_t at = source.find(recipe);
        ASSERT_NE(at, std::string_view::npos) << "no recipe";
        // The position at + recipe.size() - 1 is the '#' of the top colour, taken as seven
        // characters "#RRGGBB". At +7 lies the '#' of the bottom colour, so exactly one space must
        // separate the two. ParseDescription checks both colours by reading them as caption and
        // band.
        std::optional<Description> colors =
            ParseDescription("caption = " + std::string(source.substr(at + recipe.size() - 1, 7)) +
                             "\nband = " + std::string(source.substr(at + recipe.size() + 7, 7)));
        ASSERT_TRUE(colors) << "recipe colours";
        Rgb top = colors->look.caption, bottom = colors->look.band;
        // A per-channel integer average, rounded down: 0x000000 and 0xFFFFFF give 0x7F7F7F.
        Rgb middle = MakeRgb((RedOf(top) + RedOf(bottom)) / 2, (GreenOf(top) + GreenOf(bottom)) / 2,
                             (BlueOf(top) + BlueOf(bottom)) / 2);
        for (Rgb background : {top, middle, bottom})
            EXPECT_GE(ContrastRatio(read.look.*TextOn(key->name), background), 4.5);
    }
}

TEST(BuiltInLookTest, KeepsTextReadable) {
    ExpectReadable(BuiltInLook());
}

// A skin that passes here parses with unknown keys refused, writes every key itself, keeps text
// readable, and has a DescribeLook text of its own.
TEST(ShippedSkinsTest, EachSetsEveryKeyAndKeepsTextReadable) {
    std::set<std::string> descriptions;
    for (std::wstring_view name : SkinNames()) {
        SCOPED_TRACE(WideToUtf8(std::wstring(name)));
        std::string source = ShippedSource(name);
        std::optional<Description> read = ParseDescription(source, UnknownKeys::Refuse);
        ASSERT_TRUE(read);
        for (const LookKey& key : LookKeys())
            EXPECT_NE(source.find("\n" + std::string(key.name) + " ="), std::string::npos)
                << key.name;
        ExpectReadable(read->look);
        ExpectReadableOnPictures(*read, source);
        descriptions.insert(DescribeLook(read->look));
    }
    // The set collapses equal descriptions, so a size below the number of names means two skins
    // describe the same look.
    EXPECT_EQ(descriptions.size(), SkinNames().size()) << "two skins look the same";
    EXPECT_FALSE(descriptions.contains(DescribeLook(BuiltInLook())));
}

}  // namespace
}  // namespace wq::skin
