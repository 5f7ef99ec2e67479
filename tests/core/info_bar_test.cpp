/*
 * Tests two info bar helpers against a LaunchContext whose file and folder probes read two
 * in-memory sets. InfoBarTextsOf gives the name, shown path, arguments and label for an item row.
 * PlanPathEditOpen gives the ShellOpen, if any, for the text in the path box.
 */
#include "core/views/info_bar.h"

#include <gtest/gtest.h>

#include <set>

namespace wq {
namespace {

class InfoBarTest : public ::testing::Test {
  protected:
    InfoBarTest() {
        context_.programFolder = L"D:\\Wq\\";
        context_.browserPath = L"C:\\Program Files\\Browser\\b.exe";
        context_.explorerPath = L"C:\\windows\\explorer.exe";
        context_.isFile = [this](const std::wstring& p) { return files_.count(p) > 0; };
        context_.isFolder = [this](const std::wstring& p) { return folders_.count(p) > 0; };
    }

    std::set<std::wstring> files_{L"D:\\Wq\\Tools\\edit.exe", L"C:\\a b\\app.exe"};
    std::set<std::wstring> folders_{L"C:\\My Games", L"D:\\Wq\\Docs"};
    LaunchContext context_;
};

// A file target is shown resolved under the program folder, and empty arguments show as "......".
// Existing files and folders get the path label; "Docs" gets it through its resolved form
// D:\Wq\Docs yet is shown as written. Anything else, web target or not, takes the address label.
TEST_F(InfoBarTest, ShowsNamePathArgumentsAndTheRightLabel) {
    const std::wstring path = L"  路径 → ";
    const std::wstring address = L"  网址 → ";
    struct Case {
        ItemRow row;
        InfoBarTexts expected;
    } cases[] = {
        {{L"Edit", L"Tools\\edit.exe", L"-n", L""},
         {L"Edit", L"D:\\Wq\\Tools\\edit.exe", L"-n", path}},
        {{L"App", L"C:\\a b\\app.exe", L"", L""}, {L"App", L"C:\\a b\\app.exe", L"......", path}},
        {{L"Games", L"C:\\My Games", L"", L""}, {L"Games", L"C:\\My Games", L"......", path}},
        {{L"Docs", L"Docs", L"", L""}, {L"Docs", L"Docs", L"......", path}},
        {{L"Web", L"http://a.org", L"C:\\ff.exe", L""},
         {L"Web", L"http://a.org", L"C:\\ff.exe", address}},
        // A deleted file reads as an address.
        {{L"Gone", L"C:\\gone.exe", L"", L""}, {L"Gone", L"C:\\gone.exe", L"......", address}},
        {{L"", L"", L"", L""}, {L"", L"", L"......", address}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InfoBarTextsOf(c.row, context_), c.expected) << c.row.Name;
}

// Files open themselves and folders open in the explorer: "C:\My Games" is passed quoted, and
// "Docs" is resolved to D:\Wq\Docs without quotes. Anything else goes to the browser quoted, with
// inner quotes backslash-escaped, and empty text opens nothing.
TEST_F(InfoBarTest, ThePathButtonOpensFilesFoldersAndAddresses) {
    struct Case {
        const wchar_t* text;
        std::optional<ShellOpen> expected;
    } cases[] = {
        {L"", std::nullopt},
        {L"D:\\Wq\\Tools\\edit.exe", ShellOpen{L"D:\\Wq\\Tools\\edit.exe", L"", L""}},
        {L"C:\\My Games", ShellOpen{L"C:\\windows\\explorer.exe", L"\"C:\\My Games\"", L""}},
        {L"Docs", ShellOpen{L"C:\\windows\\explorer.exe", L"D:\\Wq\\Docs", L""}},
        {L"http://a.org/?q=a b&x=\"1\"", ShellOpen{L"C:\\Program Files\\Browser\\b.exe",
                                                   L"\"http://a.org/?q=a b&x=\\\"1\\\"\"", L""}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlanPathEditOpen(c.text, context_), c.expected) << c.text;
}

}  // namespace
}  // namespace wq
