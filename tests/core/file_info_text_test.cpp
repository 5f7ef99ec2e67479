/*
 * Tests the text helpers behind a file's information report: size and percent texts, the last
 * number of a version string, the report itself, the save question, the bytes written and the
 * failure message.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/text/file_info_report.h"
#include "core/text/size_text.h"
#include "core/text/version_text.h"

namespace wq {
namespace {

// Each unit starts at its first whole value, 1024, 1048576 and 1073741824 bytes, and shows two
// decimals. So 1048575 bytes read as 1024.00 KB rather than 1.00 MB, and zero bytes give no text
// at all.
TEST(SizeText, EachUnitFromItsFirstByte) {
    struct Case {
        uint64_t bytes;
        const wchar_t* text;
    } cases[] = {
        {0, L""},
        {1, L"1   Byte(s)"},
        {1023, L"1023   Byte(s)"},
        {1024, L"1.00   KB"},
        {1536, L"1.50   KB"},
        {1048575, L"1024.00   KB"},
        {1048576, L"1.00   MB"},
        {1073741823, L"1024.00   MB"},
        {1073741824, L"1.00   GB"},
        {5ull << 30, L"5.00   GB"},  // beyond 32 bits
    };
    for (const Case& c : cases) EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
}

TEST(PercentText, WholePercentsOfTheTotal) {
    struct Case {
        uint64_t done, total;
        const wchar_t* text;
    } cases[] = {
        {0, 0, L"0%"},  // no length announced
        {0, 1000, L"0%"},
        {4, 1000, L"0%"},
        {6, 1000, L"1%"},  // rounded, as "%.0f" does
        {333, 1000, L"33%"},
        {1000, 1000, L"100%"},
        {3ull << 32, 6ull << 32, L"50%"},  // beyond 32 bits
    };
    for (const Case& c : cases) EXPECT_EQ(PercentText(c.done, c.total), c.text) << c.done;
}

// The text after the last dot, with blanks trimmed, must be a whole number with an optional sign
// that fits an int. Anything else, an empty last part included, gives 0.
TEST(LastVersionNumber, TheLastPartWhenItIsANumber) {
    struct Case {
        const wchar_t* version;
        int number;
    } cases[] = {
        {L"1.0.0.37", 37},
        {L"5", 5},
        {L"1.0.beta", 0},
        {L"1.0. 12 ", 12},
        {L"", 0},
        {L"1.0.", 0},
        {L"2.-3", -3},
        {L"1.2147483647", INT_MAX},
        {L"1.2147483648", 0},
        {L"1.99999999999999999999", 0},
        {L"1.3a", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LastVersionNumber(c.version), c.number) << c.version;
}

// The nine version strings in the order the report prints them; the sixth, the trademark, is
// empty.
const VersionStrings kStrings{L"开发组", L"工具",     L"2.0.0.5", L"tool", L"(C) 开发组",
                              L"",       L"tool.exe", L"Tool",    L"2.0"};

// The size line follows the nine lines only when the size text is non-empty, and the closing line
// names the file without its folder.
TEST(FileInfoReport, NineLabelledLinesTheSizeAnEmptyLineAndTheFileName) {
    const std::wstring nine =
        L"公司名称 → 开发组\r\n文件说明 → 工具\r\n文件版本 → 2.0.0.5\r\n"
        L"内部名称 → tool\r\n版权所有 → (C) 开发组\r\n商标 → \r\n"
        L"原始文件名 → tool.exe\r\n产品名称 → Tool\r\n产品版本 → 2.0\r\n";
    const std::wstring tail = L"\r\n文件名: 工具 1.exe 的信息 \r\n\r\n";
    EXPECT_EQ(FileInfoReport(kStrings, L"1.50   KB", L"C:\\a b\\工具 1.exe"),
              nine + L"文件大小 → 1.50   KB\r\n" + tail);
    EXPECT_EQ(FileInfoReport(kStrings, L"", L"C:\\a b\\工具 1.exe"), nine + tail);
    EXPECT_EQ(FileInfoReport({}, L"", L"x.dll"),
              L"公司名称 → \r\n文件说明 → \r\n文件版本 → \r\n内部名称 → \r\n版权所有 → \r\n"
              L"商标 → \r\n原始文件名 → \r\n产品名称 → \r\n产品版本 → \r\n"
              L"\r\n文件名: x.dll 的信息 \r\n\r\n");
}

TEST(FileInfoReport, TheQuestionAddsTheOfferAndTheFileKeepsOneMoreLineEnd) {
    // The question is the report with the offer appended, naming the file without its folder.
    const std::wstring report = FileInfoReport(kStrings, L"", L"D:\\工具.exe");
    EXPECT_EQ(SaveReportQuestion(report, L"D:\\工具.exe"),
              report + L"选择是保存 → 工具.exe 的信息.");
    // UTF-8 bytes whatever the width of wchar_t: "→" is E2 86 92.
    const std::string bytes = ReportFileBytes(L"名 → 1\r\n");
    // The bytes start with the UTF-8 byte order mark and end in one more CRLF than the text has.
    EXPECT_EQ(bytes, "\xEF\xBB\xBF\xE5\x90\x8D \xE2\x86\x92 1\r\n\r\n");
}

TEST(FileInfoReport, AFailedSaveNamesTheFileAndTheReason) {
    // Each FileFailure value gives its own reason text after the path.
    EXPECT_EQ(ReportSaveFailureText(L"C:\\r.txt", FileFailure::Denied),
              L"程序信息无法保存到 C:\\r.txt: 没有权限.");
    EXPECT_EQ(ReportSaveFailureText(L"C:\\r.txt", FileFailure::InUse),
              L"程序信息无法保存到 C:\\r.txt: 文件正被其他程序使用.");
}

}  // namespace
}  // namespace wq
