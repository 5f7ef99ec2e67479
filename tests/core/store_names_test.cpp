#include "core/store/store_names.h"

#include <gtest/gtest.h>

#include "core/ini/my_ini.h"
#include "core/text/unicode.h"
#include "temp_folder.h"

namespace wq {
namespace {

const std::wstring kLoneHigh(1, static_cast<wchar_t>(0xD800));
const std::wstring kLoneLow(1, static_cast<wchar_t>(0xDC00));
const std::wstring kControl = L"名称中不能含有换行符等控制字符.";
const std::wstring kInvalid = L"名称中含有无效的 Unicode 字符.";

// Every kind of name a person may type, and what each check says of it
// (empty: the store can hold it).
struct NameCase {
    std::wstring name;
    std::wstring bar, list, item;
};

// U+1F600, as wchar_t holds it.
std::wstring Smile() {
    if constexpr (sizeof(wchar_t) == 2)
        return {static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};
    return std::wstring(1, static_cast<wchar_t>(0x1F600));
}

std::vector<NameCase> Cases() {
    const std::wstring equals = L"名称中不能含有 \"=\".";
    const std::wstring bracket = L"名称中不能含有 \"]\".";
    const std::wstring semicolon = L"名称不能以 \";\" 开头.";
    const std::wstring itemStart = L"Lunquo名称不能以 \";\" 或 \"[\" 开头.";
    std::vector<NameCase> cases = {
        {L"a\r\nb", kControl, kControl, kControl},
        {L"a\nb", kControl, kControl, kControl},
        {L"a\rb", kControl, kControl, kControl},
        {L"a\tb", kControl, kControl, kControl},
        {std::wstring(L"a") + wchar_t(0x7F), kControl, kControl, kControl},
        {L"a" + kLoneHigh, kInvalid, kInvalid, kInvalid},
        {kLoneLow + L"a", kInvalid, kInvalid, kInvalid},
        {kLoneLow + kLoneHigh, kInvalid, kInvalid, kInvalid},
        {L"=a", equals, equals, equals},
        {L"a]", bracket, bracket, L""},
        {L"[a", L"", L"", itemStart},
        {L";a", semicolon, semicolon, itemStart},
        // Kept as typed: marks of writing direction, a pair that makes one
        // character, blanks around (dropped before the check), a long name.
        {L"\u200F\u05D0\u202Eabc", L"", L"", L""},
        {Smile() + L"笑", L"", L"", L""},
        {L"  \t名称\r\n ", L"", L"", L""},
        {std::wstring(246, L'长'), L"", L"", L""},
        {std::wstring(247, L'长'), L"大项名称过长, 最多 246 个字符.", L"", L""},
        {std::wstring(20000, L'长'), L"大项名称过长, 最多 246 个字符.", L"", L""},
    };
    // Every control character in the middle of a name.
    for (wchar_t c = 1; c < 0x20; ++c)
        cases.push_back({std::wstring(L"x") + c + L"y", kControl, kControl, kControl});
    return cases;
}

TEST(StoreNames, EveryCharacterClassIsHeldOrRefusedWithAMessage) {
    for (const NameCase& c : Cases()) {
        SCOPED_TRACE(WideToUtf8(c.name.substr(0, 20)) + " size " + std::to_string(c.name.size()));
        EXPECT_EQ(CheckBarName(c.name).value_or(L""), c.bar);
        EXPECT_EQ(CheckListName(c.name).value_or(L""), c.list);
        EXPECT_EQ(CheckItemName(c.name).value_or(L""), c.item);
    }
}

class StoreNamesFileTest : public TempFolderTest {};

// What the checks let through comes back from the file exactly as it went
// in, in each encoding the store reads; what they refuse is what would not.
TEST_F(StoreNamesFileTest, AcceptedNamesReadBackIdenticallyInEveryEncoding) {
    struct File {
        const char* name;
        std::string bytes;
    } files[] = {{"utf16.ini", "\xFF\xFE"}, {"utf8.ini", "\xEF\xBB\xBF"}, {"ansi.ini", "[S]\r\n"}};
    for (const File& file : files) {
        SCOPED_TRACE(file.name);
        Put(file.name, file.bytes);
        TMyIni ini(PathOf(file.name));
        std::vector<std::wstring> keys;
        for (const NameCase& c : Cases()) {
            if (!c.item.empty() || !c.list.empty()) continue;
            std::wstring name(TrimBlanks(c.name));
            ini.WriteString(name, name, L"v");
            keys.push_back(name);
        }
        // The store reads the file again from disk each time through a new object.
        TMyIni again(PathOf(file.name));
        for (const std::wstring& name : keys) {
            EXPECT_EQ(again.ReadSection(name), std::vector<std::wstring>{name})
                << WideToUtf8(name.substr(0, 20));
        }
    }
}

// A lone surrogate arriving in a file has no UTF-8 form: a UTF-8 file takes
// it by becoming UTF-16, and a UTF-16 file keeps it through other writes.
TEST_F(StoreNamesFileTest, ALoneSurrogateInAFileIsNeverReplaced) {
    Put("utf8.ini", "\xEF\xBB\xBF[S]\r\nold=\xC3\xA9\r\n");
    TMyIni utf8(PathOf("utf8.ini"));
    utf8.WriteString(L"S", L"k" + kLoneHigh, L"v" + kLoneLow);
    EXPECT_EQ(Get("utf8.ini").substr(0, 2), "\xFF\xFE");
    TMyIni reread(PathOf("utf8.ini"));
    EXPECT_EQ(reread.ReadSection(L"S"), (std::vector<std::wstring>{L"old", L"k" + kLoneHigh}));
    EXPECT_EQ(reread.ReadString(L"S", L"k" + kLoneHigh), L"v" + kLoneLow);
    EXPECT_EQ(reread.ReadString(L"S", L"old"), L"é");

    std::string original = "\xFF\xFE" + WideToUtf16Le(L"[S]\r\nk") + std::string("\x00\xD8", 2) +
                           WideToUtf16Le(L"=") + std::string("\x00\xDC", 2) +
                           WideToUtf16Le(L"\r\n\x01x=y\r\n");
    Put("utf16.ini", original);
    TMyIni(PathOf("utf16.ini")).WriteString(L"S", L"added", L"1");
    EXPECT_EQ(Get("utf16.ini"), original + WideToUtf16Le(L"added=1\r\n"));
}

}  // namespace
}  // namespace wq
