/*
 * Tests how a launched item row becomes a recent run, and how RecentRuns keeps runs in six slots.
 * The fixture's launch context answers file and folder checks from two sets the tests can change,
 * so a run's icon can be made to vanish. Launch adds a program's file to the set before building
 * its run, so that run's icon is found.
 */
#include "core/views/recent_runs.h"

#include <gtest/gtest.h>

#include <set>

namespace wq {
namespace {

class RecentRunsTest : public ::testing::Test {
  protected:
    // The checks capture this, so sets changed after construction are seen by later checks.
    RecentRunsTest() {
        context_.programFolder = L"D:\\Wq\\";
        context_.browserPath = L"C:\\Browser\\b.exe";
        context_.isFile = [this](const std::wstring& p) { return files_.count(p) > 0; };
        context_.isFolder = [this](const std::wstring& p) { return folders_.count(p) > 0; };
    }
    TRunList Launch(int n) {
        std::wstring path = L"C:\\app" + std::to_wstring(n) + L".exe";
        files_.insert(path);
        return RecentRunOf({L"App", path, L"", L""}, context_);
    }
    // One command line per slot, empty for a slot not in use.
    std::vector<std::wstring> CommandLines(const RecentRuns& runs) const {
        std::vector<std::wstring> lines;
        for (const TRunList& slot : runs.Slots()) lines.push_back(slot.CommandLine);
        return lines;
    }

    std::set<std::wstring> files_{L"C:\\Tools\\edit.exe", L"D:\\Wq\\Icons\\e.ico",
                                  L"C:\\Other\\ff.exe"};
    std::set<std::wstring> folders_{L"C:\\My Games", L"D:\\Wq\\Docs"};
    LaunchContext context_;
};

// A program without arguments gets a trailing blank. An icon file that is missing falls back to
// the target, and a relative one is kept as written. A folder drops arguments and icon. An HTTP
// target goes to the browser, or to a program given as its arguments.
TEST_F(RecentRunsTest, WorksOutCommandLineIconAndTheSeparateParts) {
    struct Case {
        ItemRow row;
        TRunList expected;
    } cases[] = {
        {{L"Edit", L"C:\\Tools\\edit.exe", L"", L""},
         {L"C:\\Tools\\edit.exe ", L"C:\\Tools\\edit.exe", L"C:\\Tools\\edit.exe", L""}},
        {{L"Edit", L"C:\\Tools\\edit.exe", L"-n \"a b\"", L"Icons\\e.ico"},
         {L"C:\\Tools\\edit.exe -n \"a b\"", L"Icons\\e.ico", L"C:\\Tools\\edit.exe",
          L"-n \"a b\""}},
        {{L"Edit", L"C:\\Tools\\edit.exe", L"", L"C:\\gone.ico"},
         {L"C:\\Tools\\edit.exe ", L"C:\\Tools\\edit.exe", L"C:\\Tools\\edit.exe", L""}},
        {{L"Games", L"C:\\My Games", L"-ignored", L"Icons\\e.ico"},
         {L"C:\\My Games", L"C:\\My Games", L"C:\\My Games", L""}},
        {{L"Docs", L"Docs", L"", L""}, {L"Docs", L"Docs", L"Docs", L""}},
        {{L"Web", L"https://a.org/x y", L"", L""},
         {L"C:\\Browser\\b.exe https://a.org/x y", L"C:\\Browser\\b.exe", L"C:\\Browser\\b.exe",
          L"\"https://a.org/x y\""}},
        {{L"Web", L"HTTP://a.org", L"C:\\Other\\ff.exe", L""},
         {L"C:\\Other\\ff.exe HTTP://a.org", L"C:\\Other\\ff.exe", L"C:\\Other\\ff.exe",
          L"HTTP://a.org"}},
        // "www." is no web address here: only a leading "HTTP" counts.
        {{L"Web", L"www.a.org", L"", L""}, {L"www.a.org ", L"www.a.org", L"www.a.org", L""}},
    };
    for (const Case& c : cases) EXPECT_EQ(RecentRunOf(c.row, context_), c.expected) << c.row.Target;
}

// The first five runs fill slots 0 to 4 in order and slot 5 stays empty. Then the sixth enters at
// slot 0 and the others move down one. The seventh pushes app5 out of the last slot.
TEST_F(RecentRunsTest, FillsFiveSlotsThenEntersAtTheTopAndDropsTheOldest) {
    RecentRuns runs(context_);
    for (int n = 1; n <= 5; ++n) runs.Remember(Launch(n));
    EXPECT_EQ(CommandLines(runs),
              (std::vector<std::wstring>{L"C:\\app1.exe ", L"C:\\app2.exe ", L"C:\\app3.exe ",
                                         L"C:\\app4.exe ", L"C:\\app5.exe ", L""}));
    runs.Remember(Launch(6));
    EXPECT_EQ(runs.Slots()[0].CommandLine, L"C:\\app6.exe ");
    EXPECT_EQ(runs.Slots()[1].CommandLine, L"C:\\app1.exe ");
    EXPECT_EQ(runs.Slots()[5].CommandLine, L"C:\\app5.exe ");
    runs.Remember(Launch(7));
    EXPECT_EQ(CommandLines(runs),
              (std::vector<std::wstring>{L"C:\\app7.exe ", L"C:\\app6.exe ", L"C:\\app1.exe ",
                                         L"C:\\app2.exe ", L"C:\\app3.exe ", L"C:\\app4.exe "}));
}

TEST_F(RecentRunsTest, ARepeatIsNotAddedAndAGoneIconFreesItsSlot) {
    RecentRuns runs(context_);
    runs.Remember(Launch(1));
    runs.Remember(Launch(2));
    // A command line already held is not added again, so the next free slot is still 2.
    runs.Remember(Launch(1));
    EXPECT_EQ(runs.FindRecentRunSlot(), 2u);
    EXPECT_TRUE(runs.IsInRecentRuns(L"C:\\app1.exe "));
    // A run is found only by its exact command line: letter case and the trailing blank both
    // count.
    EXPECT_FALSE(runs.IsInRecentRuns(L"C:\\APP1.EXE "));
    EXPECT_FALSE(runs.IsInRecentRuns(L"C:\\app1.exe"));

    // Once app1's file is gone, its slot 0 counts as free and the next run goes there, ahead of
    // app2.
    files_.erase(L"C:\\app1.exe");
    EXPECT_EQ(runs.FindRecentRunSlot(), 0u);
    runs.Remember(Launch(3));
    EXPECT_EQ(runs.Slots()[0].CommandLine, L"C:\\app3.exe ");
    EXPECT_EQ(runs.Slots()[1].CommandLine, L"C:\\app2.exe ");
}

TEST_F(RecentRunsTest, FolderIconsKeepTheirSlotInUse) {
    RecentRuns runs(context_);
    runs.Remember(RecentRunOf({L"Docs", L"Docs", L"", L""}, context_));
    // The folder run's icon is D:\Wq\Docs, found as a folder, so slot 0 stays in use and slot 1 is
    // next.
    EXPECT_EQ(runs.FindRecentRunSlot(), 1u);
}

}  // namespace
}  // namespace wq
