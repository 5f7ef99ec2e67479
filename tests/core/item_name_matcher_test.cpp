#include "core/search/item_name_matcher.h"
#include "core/search/pinyin_table.h"
#include "core/text/unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace wq {
namespace {

struct Case {
    const wchar_t* query;
    const wchar_t* name;
    bool found;
};

void ExpectCases(const std::vector<Case>& cases, bool pinyin) {
    for (const Case& c : cases) {
        ItemNameMatcher matcher(c.query, pinyin);
        EXPECT_EQ(matcher.Matches(c.name), c.found)
            << WideToUtf8(c.query) << " in " << WideToUtf8(c.name);
        // The letters kept with a name never hide a hit, nor make one.
        EXPECT_EQ(matcher.Matches(c.name, ItemNameMatcher::Letters(c.name)), c.found)
            << WideToUtf8(c.query) << " in " << WideToUtf8(c.name) << ", with its letters";
    }
}

TEST(ItemNameMatcher, LatinQueriesFindChineseNamesByTheirReadings) {
    ExpectCases(
        {
            // Initials, whole readings and each character's own mix of both.
            {L"jsb", L"记事本", true},
            {L"jishiben", L"记事本", true},
            {L"jshib", L"记事本", true},
            {L"jisbe", L"记事本", true},
            {L"JSB", L"记事本", true},
            {L"JiShiBen", L"记事本", true},
            // Anywhere in the name.
            {L"shib", L"记事本", true},
            {L"b", L"记事本", true},
            {L"xtgj", L"我的系统工具箱", true},
            // Latin letters, digits and signs in the name stand for themselves.
            {L"qqyy", L"QQ音乐", true},
            {L"qqyinyue", L"QQ音乐", true},
            {L"qq yy", L"QQ 音乐", true},
            {L"wps2019", L"WPS2019文字", true},
            {L"2019wz", L"WPS2019文字", true},
            {L"c-yy", L"C-语言", true},
            // Any reading of a character with several.
            {L"qqyl", L"QQ音乐", true},
            {L"yh", L"中国银行", true},
            {L"yinxing", L"银行", true},
            {L"cc", L"长城", true},
            {L"zhangc", L"长城", true},
            {L"chongqi", L"重启", true},
            {L"lvs", L"绿色软件", true},
            {L"lus", L"绿色软件", true},
        },
        true);
}

TEST(ItemNameMatcher, ReadingsMatchOnlyAsWholeRunsOfPrefixes) {
    ExpectCases(
        {
            {L"jsbx", L"记事本", false},       // longer than the name can stand for
            {L"jb", L"记事本", false},         // no character is skipped
            {L"ij", L"记事本", false},         // a reading is consumed from its start
            {L"jishiiben", L"记事本", false},  // not past a reading's end
            {L"jhiben", L"记事本", false},
            {L"qqyy", L"QQ 音乐", false},  // the blank is part of the name
            {L"qyy", L"Q 音乐", false},
            {L"yyqq", L"QQ音乐", false},
            {L"xl", L"记事本", false},
        },
        true);
}

// Whatever the plain rule finds is found with pinyin on as well; a query that
// is not plain ASCII letters-and-signs is matched by the plain rule only, so
// Chinese characters match only themselves.
TEST(ItemNameMatcher, ThePlainRuleHoldsWithAndWithoutPinyin) {
    std::vector<Case> plain = {
        {L"notepad", L"NotePad++", true},
        {L"PAD+", L"notepad++", true},
        {L"记事", L"记事本", true},
        {L"事本", L"我的记事本", true},
        {L"记s", L"记事本", false},
        {L"记事", L"记 事", false},
        {L"ａ", L"A", false},  // only a to z are upper-cased
        {L"é", L"É", false},
        {L"本记", L"记事本", false},
        {L"", L"anything", true},
    };
    ExpectCases(plain, true);
    ExpectCases(plain, false);
}

TEST(ItemNameMatcher, PinyinSwitchedOffFindsByTheNameAlone) {
    ExpectCases(
        {
            {L"jsb", L"记事本", false},
            {L"qqyy", L"QQ音乐", false},
            {L"qq", L"QQ音乐", true},
        },
        false);
}

TEST(ItemNameMatcher, AQueryOfBlanksFindsOnlyNamesWithThoseBlanks) {
    ItemNameMatcher blanks(L"  ", true);
    EXPECT_TRUE(blanks.Matches(L"my  tools"));
    EXPECT_FALSE(blanks.Matches(L"my tools"));
    EXPECT_FALSE(blanks.Matches(L"记事本"));
    EXPECT_FALSE(blanks.Matches(L""));
}

// 2,000 query letters span many 64-bit words of positions.
TEST(ItemNameMatcher, ALongQueryMatchesAcrossTheWholeName) {
    std::wstring query;
    for (int i = 0; i < 1000; ++i) query += L"ji";
    std::wstring name(1000, L'记');
    EXPECT_TRUE(ItemNameMatcher(query, true).Matches(name));
    EXPECT_TRUE(ItemNameMatcher(query, true).Matches(L"x" + name + L"y"));
    EXPECT_FALSE(ItemNameMatcher(query, true).Matches(name.substr(1)));
    EXPECT_FALSE(ItemNameMatcher(query, true).Matches(L"记事本"));

    std::wstring initials(2000, L'j');
    EXPECT_TRUE(ItemNameMatcher(initials, true).Matches(L"事" + std::wstring(2000, L'记')));
    EXPECT_FALSE(ItemNameMatcher(initials, true)
                     .Matches(std::wstring(1000, L'记') + L"事" + std::wstring(999, L'记')));
}

// On Windows a character above U+FFFF arrives as a surrogate pair.
TEST(ItemNameMatcher, CharactersAboveTheBasicPlaneMatchAsPairsAndAsSingleCodePoints) {
    std::wstring single = std::wstring(1, static_cast<wchar_t>(0x20000)) + L"记";
    std::wstring pair = {static_cast<wchar_t>(0xD840), static_cast<wchar_t>(0xDC00), L'记'};
    if constexpr (sizeof(wchar_t) > 2) {
        EXPECT_TRUE(ItemNameMatcher(L"hj", true).Matches(single));
    }
    EXPECT_TRUE(ItemNameMatcher(L"hej", true).Matches(pair));
    EXPECT_FALSE(ItemNameMatcher(L"hhj", true).Matches(pair));
    std::wstring lone = {static_cast<wchar_t>(0xD840), L'记'};
    EXPECT_TRUE(ItemNameMatcher(L"j", true).Matches(lone));
    EXPECT_FALSE(ItemNameMatcher(L"hj", true).Matches(lone));
}

TEST(PinyinTable, KnownReadings) {
    struct Known {
        char32_t c;
        std::vector<std::string_view> readings;
    } known[] = {
        {U'记', {"ji"}},
        {U'中', {"zhong"}},
        {U'乐', {"le", "yue"}},
        {U'女', {"nv"}},
        {U'\u3400', {"qiu"}},        // the first character with a reading
        {U'\U00020000', {"he"}},     // above U+FFFF
        {U'\U00030EDE', {"biang"}},  // the last one
        {U'A', {}},
        {U'の', {}},
        {U'\U00030EDF', {}},
        {U'\U0010FFFF', {}},
    };
    for (const Known& k : known) {
        MandarinReadings readings = ReadingsOf(k.c);
        EXPECT_EQ(std::vector<std::string_view>(readings.begin(), readings.end()), k.readings)
            << std::hex << static_cast<unsigned>(k.c);
    }
    MandarinReadings xing = ReadingsOf(U'行');
    EXPECT_EQ(xing.items[0], "xing");
    EXPECT_NE(std::find(xing.begin(), xing.end(), "hang"), xing.end());
}

}  // namespace
}  // namespace wq
