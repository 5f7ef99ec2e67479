#include "core/views/run_list_model.h"

#include <gtest/gtest.h>

#include <set>

namespace wq {
namespace {

class RunListModelTest : public ::testing::Test {
  protected:
    RunListModelTest() {
        context_.programFolder = L"D:\\Wq\\";
        context_.browserPath = L"C:\\Program Files\\Web\\browser.exe";
        context_.explorerPath = L"C:\\windows\\explorer.exe";
        context_.isFile = [this](const std::wstring& p) { return files_.count(p) > 0; };
        context_.isFolder = [this](const std::wstring& p) { return folders_.count(p) > 0; };
    }
    TRunList RunOf(const ItemRow& row) const { return RecentRunOf(row, context_); }
    std::vector<std::wstring> Hints(const RunListModel& model) const {
        std::vector<std::wstring> hints;
        for (size_t i = 0; i < RunListModel::kSlots; ++i) hints.push_back(model.Hint(i));
        return hints;
    }

    std::set<std::wstring> files_{L"C:\\My Tools\\edit.exe", L"C:\\Program Files\\Web\\browser.exe",
                                  L"C:\\Docs\\note.txt", L"D:\\Wq\\Tools\\t.exe"};
    std::set<std::wstring> folders_{L"C:\\My Games", L"D:\\Wq\\Docs"};
    LaunchContext context_;
};

// What a click starts, for each kind of run the main window remembers.
TEST_F(RunListModelTest, PlansEachKindOfRunWithItsTargetQuoted) {
    using Folder = ShellOpen;
    struct Case {
        ItemRow row;
        SlotLaunch expected;
    } cases[] = {
        // The blank after a program without arguments goes.
        {{L"Edit", L"C:\\My Tools\\edit.exe", L"", L""},
         ProcessStart{L"\"C:\\My Tools\\edit.exe\"", L"C:\\My Tools\\"}},
        // Arguments stay as the user wrote them.
        {{L"Edit", L"C:\\My Tools\\edit.exe", L"-n \"a b\"", L""},
         ProcessStart{L"\"C:\\My Tools\\edit.exe\" -n \"a b\"", L"C:\\My Tools\\"}},
        // Relative targets lie under the program folder.
        {{L"T", L"Tools\\t.exe", L"/x", L""},
         ProcessStart{L"D:\\Wq\\Tools\\t.exe /x", L"D:\\Wq\\Tools\\"}},
        // The browser gets the address as one argument.
        {{L"Web", L"https://a.org/x y", L"", L""},
         ProcessStart{L"\"C:\\Program Files\\Web\\browser.exe\" \"https://a.org/x y\"",
                      L"C:\\Program Files\\Web\\"}},
        {{L"Games", L"C:\\My Games", L"", L""},
         Folder{L"C:\\windows\\explorer.exe", L"\"C:\\My Games\"", L""}},
        {{L"Docs", L"Docs", L"", L""}, Folder{L"C:\\windows\\explorer.exe", L"D:\\Wq\\Docs", L""}},
        {{L"Note", L"C:\\Docs\\note.txt", L"", L""}, ShellOpen{L"C:\\Docs\\note.txt", L"", L""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanSlotLaunch(RunOf(c.row), context_), c.expected) << c.row.Target;
}

TEST_F(RunListModelTest, AnEmptyOrBlankHintStartsNothing) {
    EXPECT_EQ(PlanSlotLaunch(TRunList{}, context_), SlotLaunch{});
    EXPECT_EQ(PlanSlotLaunch(TRunList{L"  ", L"", L"", L""}, context_), SlotLaunch{});
}

TEST_F(RunListModelTest, FillTakesRunsInUseAndLeavesTheOtherSlotsAsTheyWere) {
    RecentRuns runs(context_);
    runs.Remember(RunOf({L"Edit", L"C:\\My Tools\\edit.exe", L"", L""}));
    runs.Remember(RunOf({L"Note", L"C:\\Docs\\note.txt", L"", L""}));
    runs.Remember(RunOf({L"Games", L"C:\\My Games", L"", L""}));
    RunListModel model;
    EXPECT_EQ(model.Fill(runs), (std::vector<size_t>{0, 1, 2}));
    EXPECT_EQ(Hints(model),
              (std::vector<std::wstring>{L"C:\\My Tools\\edit.exe ", L"C:\\Docs\\note.txt ",
                                         L"C:\\My Games", L"", L"", L""}));

    // The note's file goes: its slot keeps showing it and can still be started.
    files_.erase(L"C:\\Docs\\note.txt");
    EXPECT_EQ(model.Fill(runs), (std::vector<size_t>{0, 2}));
    EXPECT_EQ(model.Hint(1), L"C:\\Docs\\note.txt ");
    EXPECT_EQ(PlanSlotLaunch(model.Slot(1), context_),
              SlotLaunch(ShellOpen{L"C:\\Docs\\note.txt", L"", L""}));
}

TEST_F(RunListModelTest, MouseAndKeysRaiseOneSlotWhoseHintIsTheNameLine) {
    RecentRuns runs(context_);
    runs.Remember(RunOf({L"Edit", L"C:\\My Tools\\edit.exe", L"", L""}));
    RunListModel model;
    model.Fill(runs);
    EXPECT_EQ(model.Raised(), std::nullopt);
    EXPECT_EQ(model.NameLine(), L"");

    model.Hover(0);
    EXPECT_EQ(model.NameLine(), L"C:\\My Tools\\edit.exe ");
    model.Leave(0);
    EXPECT_EQ(model.Raised(), std::nullopt);
    EXPECT_EQ(model.NameLine(), L"");

    // From no slot the keys start at either end, and go round the row.
    model.ChoosePrevious();
    EXPECT_EQ(model.Raised(), 5u);
    model.ChooseNext();
    EXPECT_EQ(model.Raised(), 0u);
    model.ChoosePrevious();
    EXPECT_EQ(model.Raised(), 5u);
    model.Leave(0);
    model.ChooseNext();
    model.ChooseNext();
    EXPECT_EQ(model.Raised(), 1u);
    EXPECT_EQ(model.NameLine(), L"");

    // The keys go on from the slot under the mouse; leaving another slot
    // keeps the keyboard's choice.
    model.Hover(3);
    model.ChooseNext();
    EXPECT_EQ(model.Raised(), 4u);
    model.Leave(3);
    EXPECT_EQ(model.Raised(), 4u);

    // A new showing starts with no slot raised.
    model.Fill(runs);
    EXPECT_EQ(model.Raised(), std::nullopt);
}

}  // namespace
}  // namespace wq
