/*
 * Checks how raw day-file bytes become the text the run-record pane shows and how that text is
 * split into lines. DayText gets bytes with a UTF-8 BOM, a UTF-16LE BOM or no mark, and the
 * unmarked case goes through a small double-byte test codec. Damage must come out as U+FFFD
 * without losing what follows it. The failure and deletion messages are compared word for word.
 */
#include "core/add_form/run_record_view.h"

#include <gtest/gtest.h>

#include <map>

#include "core/text/unicode.h"
#include "core/views/text_lines.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;
using namespace std::string_literals;

// Stands in for code page 936 where the test needs a double-byte ANSI code
// page: "\xB3\xA3" is 常, and a lead byte without its trail is undecodable.
class Gbk2Codec final : public AnsiCodec {
  public:
    // ASCII bytes map one to one, the known two-byte pair becomes one character, and any other
    // high byte becomes U+FFFD. A lead byte at the very end fails the pair test, because substr
    // then returns only one byte.
    std::wstring Decode(std::string_view bytes) const override {
        std::wstring text;
        for (size_t i = 0; i < bytes.size(); ++i) {
            auto b = static_cast<unsigned char>(bytes[i]);
            if (b < 0x80) {
                text += static_cast<wchar_t>(b);
            } else if (bytes.substr(i, 2) == "\xB3\xA3") {
                text += L'常';
                ++i;
            } else {
                text += L'\xFFFD';
            }
        }
        return text;
    }
    // Always reports failure, so these tests exercise decoding only.
    bool Encode(std::wstring_view, std::string&) const override { return false; }
};

TEST(DayText, EachEncodingByItsMark) {
    Gbk2Codec ansi;
    struct Case {
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "10:00  \xE5\x90\x8D\r\n",
         L"10:00  名\r\n"},
        {"\xFF\xFE"
         "a\0\x0D\x54\r\0\n\0"s,
         L"a名\r\n"},
        {"\xB3\xA3 x\r\n", L"常 x\r\n"},
        {"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DayText(c.bytes, ansi), c.text) << testing::PrintToString(c.bytes);
}

// A damaged file shows all that can be decoded, and whatever follows the damage.
TEST(DayText, DamageShowsAsReplacementsAndCutsNothingShort) {
    Gbk2Codec ansi;
    const std::wstring r = L"\xFFFD";
    struct Case {
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "a\xC3(b\xE5\x90"s,
         L"a" + r + L"(b" + r + r},
        {"\xFF\xFE"
         "a\0b\0c"s,
         L"ab" + r},
        {"\xFF\xFE"
         "a\0\0\0b\0"s,
         L"a" + r + L"b"},
        {"x\0y\xB3"s, L"x" + r + L"y" + r},
    };
    // In the last case the codec passes the NUL through as a character, so its replacement in the
    // expected text must come from DayText itself.
    for (const Case& c : cases)
        EXPECT_EQ(DayText(c.bytes, ansi), c.text) << testing::PrintToString(c.bytes);
}

TEST(DayText, FailuresNameTheDayAndTheReason) {
    EXPECT_EQ(DayReadFailureText(L"2024年 05月 07.txt", FileFailure::InUse),
              L"无法读取 \"2024年 05月 07.txt\": 文件正被其他程序使用.");
    EXPECT_EQ(DayReadFailureText(L"d.txt", FileFailure::Missing),
              L"无法读取 \"d.txt\": 文件已不存在.");
    EXPECT_EQ(DayLoadingText(L"d.txt"), L"正在读取 \"d.txt\" ...");
}

// Every day is tried once, in the given order, even after a failure. A Missing day counts as gone,
// so only b and d stay in kept. The message is a heading plus one CRLF-separated "name: reason"
// line per kept day, with no trailing line end.
TEST(DeleteDays, FilesTheSystemKeepsStayListedAndAreNamed) {
    std::map<std::wstring, FileFailure> outcome{{L"a.txt", FileFailure::None},
                                                {L"b.txt", FileFailure::InUse},
                                                {L"c.txt", FileFailure::Missing},
                                                {L"d.txt", FileFailure::Denied}};
    Names tried;
    DayDeletion deletion =
        DeleteDays({L"a.txt", L"b.txt", L"c.txt", L"d.txt"}, [&](const std::wstring& day) {
            tried.push_back(day);
            return outcome.at(day);
        });
    EXPECT_EQ(tried, (Names{L"a.txt", L"b.txt", L"c.txt", L"d.txt"}));
    EXPECT_EQ(deletion.kept, (Names{L"b.txt", L"d.txt"}));
    EXPECT_EQ(deletion.message,
              L"以下运行记录未能删除:\r\nb.txt: 文件正被其他程序使用\r\nd.txt: 没有权限");

    // When every day is deleted or already gone, kept and message are both empty.
    deletion =
        DeleteDays({L"a.txt", L"c.txt"}, [&](const std::wstring& day) { return outcome.at(day); });
    EXPECT_TRUE(deletion.kept.empty());
    EXPECT_TRUE(deletion.message.empty());
}

TEST(TextLines, SplitsAtEveryLineEndAndKeepsTheTextAsItIs) {
    struct Case {
        std::wstring text;
        Names lines;
    } cases[] = {
        {L"", {}},
        {L"one", {L"one"}},
        {L"a\r\nb\nc\rd", {L"a", L"b", L"c", L"d"}},
        {L"a\r\n\r\nb\r\n", {L"a", L"", L"b", L""}},
        {L"\n\r", {L"", L"", L""}},
    };
    // CRLF, LF and CR each end a line, and a trailing line end adds an empty last line. "\n\r"
    // gives three empty lines, since LF before CR is two ends, not one.
    for (const Case& c : cases) {
        TextLines lines(c.text);
        Names got;
        for (size_t i = 0; i < lines.Count(); ++i) got.emplace_back(lines.Line(i));
        EXPECT_EQ(got, c.lines) << testing::PrintToString(WideToUtf8(c.text));
        EXPECT_EQ(lines.Text(), c.text);
    }
    TextLines lines(L"a\r\nb\nc");
    // Range takes inclusive line indices and keeps the original line ends between the lines.
    EXPECT_EQ(lines.Range(0, 1), L"a\r\nb");
    EXPECT_EQ(lines.Range(1, 2), L"b\nc");
}

TEST(TextLines, LongLinesComeInPiecesThatKeepCharactersWhole) {
    const size_t max = TextLines::kMaxLength;
    // The 2 * max + 1 characters split into pieces of max, max and 1, and "y" follows the CRLF:
    // four lines.
    TextLines lines(std::wstring(2 * max + 1, L'x') + L"\r\ny");
    ASSERT_EQ(lines.Count(), 4u);
    EXPECT_EQ(lines.Line(0).size(), max);
    EXPECT_EQ(lines.Line(2), L"x");
    EXPECT_EQ(lines.Line(3), L"y");

    if constexpr (sizeof(wchar_t) == 2) {
        // With a 16-bit wchar_t the pair starts at index max - 1, so a cut at max would split it.
        // The first piece therefore stops one short, and the pair moves whole into the second
        // piece.
        std::wstring text(max - 1, L'x');
        text += L"\xD83D\xDE00z";
        TextLines pair(text);
        ASSERT_EQ(pair.Count(), 2u);
        EXPECT_EQ(pair.Line(1), L"\xD83D\xDE00z");
    }
}

}  // namespace
}  // namespace wq
