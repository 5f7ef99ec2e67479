/*
 * Checks ListNavigator, which turns side-bar, tab, search and reload events into ordered lists of
 * actions. Each action clears the view, plays the list sound, starts a load or search under a
 * generation number, saves a changed order or adds a tab. A fixture writes a store naming three
 * bars, loads it into a SideBarModel, and plays scripted steps against a fresh navigator,
 * comparing each step's actions. Whatever arrives while a run is going waits; a newer request
 * replaces the waiting one, and RunEnded with the running generation starts it.
 */
#include "core/views/list_navigator.h"

#include <gtest/gtest.h>

#include <set>

#include "core/text/unicode.h"
#include "temp_folder.h"

namespace wq {

// Lets gtest print a ListAction in failure messages. The names are indexed by the kind's numeric
// value, so their order has to follow the enumerators of ListAction::Kind.
void PrintTo(const ListAction& action, std::ostream* out) {
    static const char* const kinds[] = {"SaveOrder", "ClearView",   "PlayListSound",
                                        "StartLoad", "StartSearch", "AddTab"};
    *out << kinds[static_cast<int>(action.kind)] << "(" << WideToUtf8(action.list.Name) << ", "
         << WideToUtf8(action.list.FileName) << ", " << WideToUtf8(action.text) << ", #"
         << action.generation << ")";
}

namespace {

// Launcher folder; list files are looked for in its TextFile subfolder.
const std::wstring kFolder = L"D:\\Wq\\";
const std::wstring kA = L"D:\\Wq\\TextFile\\A_List.ini";
// Only kA and kB exist for the navigator's probe, so Gone_List.ini reads as missing.
const std::wstring kB = L"D:\\Wq\\TextFile\\B_List.ini";

using Kind = ListAction::Kind;
ListAction Save(const std::wstring& name, const std::wstring& file) {
    return {Kind::SaveOrder, {name, file}};
}
ListAction Clear() {
    // Clear, Sound and Tab carry no generation; only loads and searches do.
    return {Kind::ClearView};
}
ListAction Sound() {
    return {Kind::PlayListSound};
}
ListAction Load(const std::wstring& name, const std::wstring& file, uint64_t generation) {
    return {Kind::StartLoad, {name, file}, L"", generation};
}
ListAction Find(const std::wstring& query, uint64_t generation) {
    return {Kind::StartSearch, {}, query, generation};
}
ListAction Tab(const std::wstring& name) {
    return {Kind::AddTab, {}, name};
}

// One event and the actions it must produce.
struct Step {
    // what labels the step in the failure message when its actions differ.
    const char* what;
    std::function<ListActions(ListNavigator&)> event;
    ListActions expected;
};

class ListNavigatorTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // Bars A, B and Gone map to their list files. A lists Mail and Shared, B lists Shared, and
        // Gone lists Lost, so Shared is in two bars.
        Put("Lists.ini",
            "[BarList]\r\nA=A_List.ini\r\nB=B_List.ini\r\nGone=Gone_List.ini\r\n"
            "[A]\r\nMail=Mail\r\nShared=Shared\r\n[B]\r\nShared=Shared\r\n[Gone]\r\nLost=Lost\r\n");
        store_ = std::make_unique<TMyIni>(PathOf("Lists.ini"));
        sideBar_.LoadBars(*store_);
    }

    // Entry(0, 0) is Mail in A, Entry(1, 0) is Shared in B and Entry(2, 0) is Lost in Gone.
    BarEntry Entry(size_t section, size_t entry) const {
        return sideBar_.Sections().at(section).Entries.at(entry);
    }
    // Runs the steps on a fresh navigator and returns it for checks of its state.
    std::unique_ptr<ListNavigator> Play(const std::vector<Step>& steps) {
        auto navigator = std::make_unique<ListNavigator>(
            kFolder, sideBar_, tabs_, [](auto& path) { return path == kA || path == kB; });
        for (const Step& step : steps)
            EXPECT_EQ(step.event(*navigator), step.expected) << step.what;
        return navigator;
    }

    std::unique_ptr<TMyIni> store_;
    SideBarModel sideBar_;
    TabsModel tabs_;
};

TEST_F(ListNavigatorTest, OpeningFromTheSideBarLoadsAndAddsOneTabForAListWithItems) {
    BarEntry mail = Entry(0, 0);
    auto navigator = Play({
        {"open",
         [&](auto& n) { return n.OpenFromSideBar(mail); },
         {Clear(), Sound(), Load(L"Mail", kA, 1)}},
        {"empty list: no tab", [](auto& n) { return n.RunEnded(1, -1); }, {}},
        {"open again",
         [&](auto& n) { return n.OpenFromSideBar(mail); },
         {Clear(), Sound(), Load(L"Mail", kA, 2)}},
        {"now with an item", [](auto& n) { return n.RunEnded(2, 0); }, {Tab(L"Mail")}},
        {"open a third time",
         [&](auto& n) { return n.OpenFromSideBar(mail); },
         {Clear(), Sound(), Load(L"Mail", kA, 3)}},
        {"tab already there", [](auto& n) { return n.RunEnded(3, 4); }, {}},
        {"a reload keeps the tab rule",
         [](auto& n) { return n.ReloadCurrentList(); },
         {Clear(), Load(L"Mail", kA, 4)}},
    });
    EXPECT_EQ(tabs_.Names(), std::vector<std::wstring>{L"Mail"});
    EXPECT_EQ(navigator->CurrentList(), (TPList{L"Mail", kA}));
    EXPECT_TRUE(navigator->AddTabOnLoad());
}

TEST_F(ListNavigatorTest, AMissingListFileClearsTheViewAndKeepsTheOldName) {
    BarEntry lost = Entry(2, 0);
    auto navigator = Play({
        {"open",
         [&](auto& n) { return n.OpenFromSideBar(Entry(0, 0)); },
         {Clear(), Sound(), Load(L"Mail", kA, 1)}},
        {"loaded", [](auto& n) { return n.RunEnded(1, 0); }, {Tab(L"Mail")}},
        {"missing file", [&](auto& n) { return n.OpenFromSideBar(lost); }, {Clear()}},
    });
    // The name stays Mail while the file becomes the missing one, and no run is marked as going.
    EXPECT_EQ(navigator->CurrentList(), (TPList{L"Mail", L"D:\\Wq\\TextFile\\Gone_List.ini"}));
    EXPECT_FALSE(navigator->Running());
}

TEST_F(ListNavigatorTest, TabsOpenTheListOfTheLastBarAndNeverAddATab) {
    auto navigator = Play({
        {"shared list: the last bar's file",
         [](auto& n) { return n.OpenFromTab(L"Shared"); },
         {Clear(), Sound(), Load(L"Shared", kB, 1)}},
        {"no tab from a tab", [](auto& n) { return n.RunEnded(1, 3); }, {}},
        {"a list no longer in the side bar",
         [](auto& n) { return n.OpenFromTab(L"Old"); },
         {Clear()}},
    });
    EXPECT_TRUE(tabs_.Names().empty());
    EXPECT_EQ(navigator->CurrentList(), (TPList{L"Shared", kB}));
    // A load from a tab turns the tab rule off, so no tab is added when it ends.
    EXPECT_FALSE(navigator->AddTabOnLoad());
}

TEST_F(ListNavigatorTest, AChangedOrderIsSavedIntoTheShownListBeforeTheViewChanges) {
    BarEntry mail = Entry(0, 0);
    auto navigator = Play({
        {"open",
         [&](auto& n) { return n.OpenFromSideBar(mail); },
         {Clear(), Sound(), Load(L"Mail", kA, 1)}},
        {"loaded", [](auto& n) { return n.RunEnded(1, 1); }, {Tab(L"Mail")}},
        {"drag, then a tab",
         [](auto& n) {
             n.MarkOrderChanged();
             return n.OpenFromTab(L"Shared");
         },
         {Save(L"Mail", kA), Clear(), Sound(), Load(L"Shared", kB, 2)}},
        {"loaded", [](auto& n) { return n.RunEnded(2, 1); }, {}},
        {"drag, then a missing file",
         [&](auto& n) {
             n.MarkOrderChanged();
             return n.OpenFromSideBar(Entry(2, 0));
         },
         {Save(L"Shared", kB), Clear()}},
        {"saved once only",
         [&](auto& n) { return n.OpenFromSideBar(mail); },
         {Clear(), Sound(), Load(L"Mail", kA, 3)}},
        {"loaded", [](auto& n) { return n.RunEnded(3, 1); }, {}},
        {"drag, then a search",
         [](auto& n) {
             n.MarkOrderChanged();
             return n.Search(L"ma");
         },
         {Save(L"Mail", kA), Clear(), Find(L"ma", 4)}},
        {"found", [](auto& n) { return n.RunEnded(4, 0); }, {}},
        {"search results reordered are never saved",
         [&](auto& n) {
             n.MarkOrderChanged();
             return n.OpenFromSideBar(mail);
         },
         {Clear(), Sound(), Load(L"Mail", kA, 5)}},
    });
    EXPECT_EQ(navigator->State(), ListState::ListClean);
}

TEST_F(ListNavigatorTest, RebuildingTheListMenusDropsAPendingOrderSave) {
    auto navigator = Play({
        {"open",
         [&](auto& n) { return n.OpenFromSideBar(Entry(0, 0)); },
         {Clear(), Sound(), Load(L"Mail", kA, 1)}},
        {"loaded", [](auto& n) { return n.RunEnded(1, 0); }, {Tab(L"Mail")}},
        {"drag, side bar rebuilt, tab",
         [](auto& n) {
             n.MarkOrderChanged();
             // Rebuilding the menus forgets the mark, so the next opening saves nothing.
             n.ListMenusRebuilt();
             return n.OpenFromTab(L"Mail");
         },
         {Clear(), Sound(), Load(L"Mail", kA, 2)}},
    });
    // Leaves the navigator in the menus-stale state so that state can be checked.
    navigator->MarkMenusStale();
    EXPECT_EQ(navigator->State(), ListState::ListMenusStale);
}

TEST_F(ListNavigatorTest, RequestsDuringARunWaitAndOnlyTheLatestRuns) {
    BarEntry mail = Entry(0, 0);
    auto navigator = Play({
        {"open",
         [&](auto& n) { return n.OpenFromSideBar(mail); },
         {Clear(), Sound(), Load(L"Mail", kA, 1)}},
        {"tab click waits", [](auto& n) { return n.OpenFromTab(L"Shared"); }, {}},
        {"drag during the load",
         [](auto& n) {
             n.MarkOrderChanged();
             return ListActions{};
         },
         {}},
        {"a search replaces the tab click", [](auto& n) { return n.Search(L"x"); }, {}},
        {"an outdated end is ignored", [](auto& n) { return n.RunEnded(7, 5); }, {}},
        {"the load ends: its tab, then the search, saving the full list first",
         [](auto& n) { return n.RunEnded(1, 0); },
         {Tab(L"Mail"), Save(L"Mail", kA), Clear(), Find(L"x", 2)}},
        {"a reload during the search waits", [](auto& n) { return n.ReloadCurrentList(); }, {}},
        {"then a side-bar opening replaces it",
         [&](auto& n) { return n.OpenFromSideBar(Entry(1, 0)); },
         {}},
        {"the search ends: no tab rule",
         [](auto& n) { return n.RunEnded(2, 9); },
         {Clear(), Sound(), Load(L"Shared", kB, 3)}},
    });
    // Generation 3 is still running.
    EXPECT_TRUE(navigator->Running());
    EXPECT_EQ(navigator->CurrentList(), (TPList{L"Shared", kB}));
}

TEST_F(ListNavigatorTest, AStoppedSearchThatWaitsNeverStarts) {
    auto navigator = Play({
        {"open",
         [&](auto& n) { return n.OpenFromSideBar(Entry(0, 0)); },
         {Clear(), Sound(), Load(L"Mail", kA, 1)}},
        {"search waits", [](auto& n) { return n.Search(L"x"); }, {}},
        {"stopped",
         [](auto& n) {
             // Removes the waiting search before the load ends, so the end starts nothing.
             n.DropWaitingSearch();
             return ListActions{};
         },
         {}},
        {"the load ends with its tab only",
         [](auto& n) { return n.RunEnded(1, 0); },
         {Tab(L"Mail")}},
        {"a tab click waiting for a search is no search to drop",
         [](auto& n) {
             // Nothing runs here, so this search starts at once as generation 2. Its actions go
             // unchecked, and the tab click then waits behind it.
             n.Search(L"y");
             n.OpenFromTab(L"Shared");
             // The waiting request is now a tab opening, not a search, so it stays and starts when
             // generation 2 ends.
             n.DropWaitingSearch();
             return n.RunEnded(2, 0);
         },
         {Clear(), Sound(), Load(L"Shared", kB, 3)}},
    });
    EXPECT_EQ(navigator->CurrentList(), (TPList{L"Shared", kB}));
}

TEST_F(ListNavigatorTest, OnlyTheRunningGenerationsRowsAreAccepted) {
    auto navigator = Play({{"open",
                            [&](auto& n) { return n.OpenFromSideBar(Entry(0, 0)); },
                            {Clear(), Sound(), Load(L"Mail", kA, 1)}}});
    EXPECT_TRUE(navigator->AcceptsRows(1));
    EXPECT_FALSE(navigator->AcceptsRows(2));
    // A waiting request takes no generation yet, so the running load still owns generation 1.
    navigator->OpenFromTab(L"Shared");  // waits
    EXPECT_TRUE(navigator->AcceptsRows(1));
    navigator->RunEnded(1, 0);
    // Once a run ends its rows are refused, and the waiting request now runs as generation 2.
    EXPECT_FALSE(navigator->AcceptsRows(1));
    EXPECT_TRUE(navigator->AcceptsRows(2));
    navigator->RunEnded(2, 0);
    EXPECT_FALSE(navigator->AcceptsRows(2));
    EXPECT_FALSE(navigator->Running());
}

TEST_F(ListNavigatorTest, StartUpOpensTheConfiguredListWithoutATab) {
    struct Case {
        const wchar_t* bar;
        const wchar_t* list;
        ListActions expected;
        TPList current;
    } cases[] = {
        {L"A", L"Mail", {Load(L"Mail", kA, 1)}, {L"Mail", kA}},
        {L"A", L"", {}, {}},
        {L"", L"Mail", {}, {}},
        // An unknown bar leaves a path that names the folder and no file.
        {L"Nope",
         L"Mail",
         {Load(L"Mail", L"D:\\Wq\\TextFile\\", 1)},
         {L"Mail", L"D:\\Wq\\TextFile\\"}},
    };
    for (const Case& c : cases) {
        auto navigator =
            Play({{"start-up", [&](auto& n) { return n.OpenAtStartUp(*store_, c.bar, c.list); },
                   c.expected}});
        EXPECT_EQ(navigator->CurrentList(), c.current) << WideToUtf8(c.bar);
        // Whether or not a load started, its end adds no tab.
        EXPECT_EQ(navigator->RunEnded(1, 3), ListActions{});
    }
    EXPECT_TRUE(tabs_.Names().empty());
}

TEST_F(ListNavigatorTest, NothingToReloadInTheSearchView) {
    Play({
        {"search", [](auto& n) { return n.Search(L"q"); }, {Clear(), Find(L"q", 1)}},
        {"found", [](auto& n) { return n.RunEnded(1, 2); }, {}},
        {"reload", [](auto& n) { return n.ReloadCurrentList(); }, {}},
    });
}

}  // namespace
}  // namespace wq
