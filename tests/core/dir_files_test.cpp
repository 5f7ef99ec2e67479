/*
 * Tests GetDirFiles against a folder listing served from a map, and MatchesFilePattern against a
 * table of names and patterns. The fixture's enumerator records each folder it is asked to list,
 * so a test can check both how the folder text was shaped and whether any listing happened.
 */
#include "core/store/dir_files.h"

#include <gtest/gtest.h>

#include <map>

namespace wq {
namespace {

using Paths = std::vector<std::wstring>;

// A file system with one folder, listed in a fixed order.
class DirFilesTest : public ::testing::Test {
  protected:
    // An unknown folder produces no entries but is still recorded in asked_, and the trimming test
    // counts on that.
    FolderEnumerator Enumerator() {
        return [this](const std::wstring& folder, const auto& onEntry) {
            asked_.push_back(folder);
            auto found = folders_.find(folder);
            if (found == folders_.end()) return;
            for (const std::wstring& name : found->second) onEntry(name);
        };
    }

    // The key ends in a backslash, so a lookup only succeeds once GetDirFiles has added one. The
    // ten entries include the two dot entries, a name with no extension, and one made only of an
    // extension.
    std::map<std::wstring, Paths> folders_{{L"C:\\Desk\\",
                                            {L".", L"..", L"a.lnk", L"B.LNK", L"c.Lnk", L"sub",
                                             L"d.lnk.txt", L"noext", L".lnk", L"f.ä"}}};
    Paths asked_;
};

TEST_F(DirFilesTest, MatchesExtensionsWithoutCaseOfLettersAToZ) {
    // Results keep the listing order. An empty extension picks only the names without a dot. ".Ä"
    // does not find "f.ä", so here case is ignored only for A to Z.
    EXPECT_EQ(
        GetDirFiles(L"C:\\Desk", L".lnk", Enumerator()),
        (Paths{L"C:\\Desk\\a.lnk", L"C:\\Desk\\B.LNK", L"C:\\Desk\\c.Lnk", L"C:\\Desk\\.lnk"}));
    EXPECT_EQ(GetDirFiles(L"C:\\Desk\\", L".TXT", Enumerator()), Paths{L"C:\\Desk\\d.lnk.txt"});
    EXPECT_EQ(GetDirFiles(L"C:\\Desk\\", L"", Enumerator()),
              (Paths{L"C:\\Desk\\sub", L"C:\\Desk\\noext"}));
    EXPECT_TRUE(GetDirFiles(L"C:\\Desk\\", L".Ä", Enumerator()).empty());
}

TEST_F(DirFilesTest, StarTakesEveryEntryButTheDotEntries) {
    // Eight is the ten entries less "." and "..", and sub stays fourth as in the listing.
    EXPECT_EQ(GetDirFiles(L"C:\\Desk", L".*", Enumerator()).size(), 8u);
    EXPECT_EQ(GetDirFiles(L"C:\\Desk", L".*", Enumerator())[3], L"C:\\Desk\\sub");
}

TEST_F(DirFilesTest, TheFolderIsTrimmedAndEndsInABackslash) {
    Paths clean = GetDirFiles(L"C:\\Desk\\", L".lnk", Enumerator());
    EXPECT_EQ(GetDirFiles(L"  C:\\Desk  ", L".lnk", Enumerator()), clean);
    EXPECT_EQ(asked_, (Paths{L"C:\\Desk\\", L"C:\\Desk\\"}));

    EXPECT_TRUE(GetDirFiles(L"C:\\Missing", L".*", Enumerator()).empty());
    EXPECT_TRUE(GetDirFiles(L"   ", L".*", Enumerator()).empty());
    EXPECT_EQ(asked_.size(), 3u);  // a blank folder is not listed at all
}

TEST_F(DirFilesTest, TheCallerRunsBeforeEachEntry) {
    int calls = 0;
    // The callback runs for all ten listed entries, the dot entries and non-matching names
    // included, not only for the four matches.
    GetDirFiles(L"C:\\Desk", L".lnk", Enumerator(), [&] { ++calls; });
    EXPECT_EQ(calls, 10);
}

// Here case is folded beyond ASCII, since "ä*" matches "Ä.url". "*.*" matches a name without a
// dot, an empty pattern matches no name, and "*ab?" on "abcabd" needs the star to give up its
// first match.
TEST(MatchesFilePattern, StarsQuestionMarksAndCase) {
    struct Case {
        const wchar_t* name;
        const wchar_t* pattern;
        bool matches;
    } cases[] = {
        {L"2024年 05月 07.txt", L"*.txt", true},
        {L"A.TXT", L"*.txt", true},
        {L"a.txt.bak", L"*.txt", false},
        {L"a.txtx", L"*.txt", false},
        {L"txt", L"*.txt", false},
        {L".txt", L"*.txt", true},
        {L"a.b.txt", L"*.txt", true},
        {L"ab.lnk", L"a?.lnk", true},
        {L"a.lnk", L"a?.lnk", false},
        {L"noext", L"*.*", true},
        {L"Ä.url", L"ä*", true},
        {L"abcabd", L"*ab?", true},
        {L"x", L"", false},
        {L"", L"*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.matches)
            << testing::PrintToString(std::wstring(c.name)) << " "
            << testing::PrintToString(std::wstring(c.pattern));
}

}  // namespace
}  // namespace wq
