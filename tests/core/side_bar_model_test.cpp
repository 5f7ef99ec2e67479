/*
 * Tests SideBarModel, which builds bar sections from the [BarList] keys of a lists INI file and
 * each bar's entries from the section of the same name. It also covers the lookups and edits made
 * by name on that model. Each test writes Lists.ini into a temporary folder and loads it with
 * TMyIni.
 */
#include "core/views/side_bar_model.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace wq {
namespace {

class SideBarModelTest : public TempFolderTest {
  protected:
    TMyIni Store(const std::string& text) {
        Put("Lists.ini", text);
        return TMyIni(PathOf("Lists.ini"));
    }
    static std::vector<std::wstring> EntryNames(const BarSection& section) {
        std::vector<std::wstring> names;
        for (const BarEntry& entry : section.Entries) names.push_back(entry.Name);
        return names;
    }
};

TEST_F(SideBarModelTest, BuildsSectionsAndEntriesInFileOrder) {
    TMyIni store = Store(
        "[BarList]\r\nWork=Work_List.ini\r\nEmpty=\r\nIcons=Icons_List.ini\r\nI-Odd=Odd_List."
        "ini\r\n"
        "[Work]\r\n Mail =Mail\r\nI-Mail=mail.ico\r\nCode=Code\r\nWI-FI=WI-FI\r\n"
        "[Empty]\r\nLost=Lost\r\n"
        "[Icons]\r\nI-Only=x.ico\r\n");
    SideBarModel model;
    // Four sections load; the call returns 3 here and -1 when there are none.
    EXPECT_EQ(model.LoadBars(store), 3);

    const std::vector<BarSection>& sections = model.Sections();
    ASSERT_EQ(sections.size(), 4u);
    // Every [BarList] key is a bar, even one that looks like an icon key.
    EXPECT_EQ(sections[3].Name, L"I-Odd");
    // Names are trimmed, each entry's I- key supplies its IconFile, and each entry carries the
    // bar's list file name as its second field.
    EXPECT_EQ(sections[0].Entries, (std::vector<BarEntry>{{L"Mail", L"Work_List.ini", L"mail.ico"},
                                                          {L"Code", L"Work_List.ini", L""}}));
    // An empty list file name gives a section without entries, whatever its section holds.
    EXPECT_EQ(sections[1].ListFileName, L"");
    EXPECT_TRUE(sections[1].Entries.empty());
    // A section holding only an icon key gives no entries.
    EXPECT_TRUE(sections[2].Entries.empty());
}

TEST_F(SideBarModelTest, AnEmptyOrMissingBarListGivesNoSection) {
    for (const char* text : {"", "[BarList]\r\n", "[Other]\r\nA=B\r\n"}) {
        TMyIni store = Store(text);
        SideBarModel model;
        EXPECT_EQ(model.LoadBars(store), -1) << text;
        EXPECT_TRUE(model.Sections().empty()) << text;
    }
}

TEST_F(SideBarModelTest, ReloadingABarEmptiesItWhenItsListsAreGone) {
    TMyIni store =
        Store("[BarList]\r\nA=A_List.ini\r\nB=B_List.ini\r\n[A]\r\nOne=One\r\n[B]\r\nTwo=Two\r\n");
    SideBarModel model;
    model.LoadBars(store);

    store.EraseSection(L"A");
    // Reloading one bar by index returns false when its section has been erased, and its old
    // entries are cleared.
    EXPECT_FALSE(model.LoadBarLists(store, 0));
    EXPECT_TRUE(model.Sections()[0].Entries.empty());

    store.WriteString(L"B", L"I-Two", L"two.ico");
    store.DeleteKey(L"B", L"Two");
    EXPECT_TRUE(model.LoadBarLists(store, 1));  // only an icon key left
    EXPECT_TRUE(model.Sections()[1].Entries.empty());
}

TEST_F(SideBarModelTest, LookUpsMatchExactlyAndTheLastBarWins) {
    TMyIni store = Store(
        "[BarList]\r\nA=A_List.ini\r\nB=B_List.ini\r\nC=C_List.ini\r\n"
        "[A]\r\nShared=Shared\r\nOnlyA=OnlyA\r\n[B]\r\nShared=Shared\r\n[C]\r\nOther=Other\r\n");
    SideBarModel model;
    model.LoadBars(store);

    // Shared sits in both A and B. Lookups go by exact case, and the later bar, B, answers.
    EXPECT_EQ(model.GetSecListName(L"Shared"), L"B_List.ini");
    EXPECT_EQ(model.GetListBarName(L"Shared"), L"B");
    EXPECT_EQ(model.GetSecListName(L"OnlyA"), L"A_List.ini");
    EXPECT_EQ(model.GetSecListName(L"onlya"), L"");
    EXPECT_EQ(model.GetListBarName(L"Nothing"), L"");
    EXPECT_EQ(model.GetBarSecIdx(L"C"), 2);
    EXPECT_EQ(model.GetBarSecIdx(L"c"), -1);
    // GetBarSecIdx matches bar names only, so a list name gives -1.
    EXPECT_EQ(model.GetBarSecIdx(L"Shared"), -1);

    // Removes the name from every bar that holds it.
    model.DeleteBarItem(L"Shared");
    EXPECT_EQ(EntryNames(model.Sections()[0]), std::vector<std::wstring>{L"OnlyA"});
    EXPECT_TRUE(model.Sections()[1].Entries.empty());
    EXPECT_EQ(model.GetSecListName(L"Shared"), L"");
}

TEST_F(SideBarModelTest, DeleteBarItemRemovesOnlyTheFirstMatchOfEachSection) {
    TMyIni store = Store("[BarList]\r\nA=A_List.ini\r\n[A]\r\nX=1\r\nY=2\r\n X=3\r\n");
    SideBarModel model;
    model.LoadBars(store);
    model.DeleteBarItem(L"X");
    // " X" is trimmed on load and matches too, but only the first X in the section is removed.
    EXPECT_EQ(EntryNames(model.Sections()[0]), std::vector<std::wstring>({L"Y", L"X"}));
}

TEST_F(SideBarModelTest, ChangesFindBarsAndListsByName) {
    TMyIni store = Store(
        "[BarList]\r\nWork=Work_List.ini\r\nHome=Home_List.ini\r\n"
        "[Work]\r\nMail=Mail\r\nI-Mail=mail.ico\r\nCode=Code\r\n[Home]\r\nMail=Mail\r\n");
    SideBarModel model;
    model.LoadBars(store);

    model.AddList(L"Work", {L"Docs", L"Work_List.ini", L"docs.ico"});
    // A name the bar already shows is not added again, and its icon stays docs.ico. An unknown bar
    // is created at the end.
    model.AddList(L"Work", {L"Docs", L"Work_List.ini", L"other.ico"});  // shown already
    model.AddList(L"Play", {L"Games", L"Play_List.ini", L""});          // a new bar
    EXPECT_EQ(EntryNames(model.Sections()[0]),
              (std::vector<std::wstring>{L"Mail", L"Code", L"Docs"}));
    EXPECT_EQ(model.Sections()[0].Entries[2].IconFile, L"docs.ico");
    EXPECT_EQ(model.Sections()[2],
              (BarSection{L"Play", L"Play_List.ini", {{L"Games", L"Play_List.ini", L""}}}));

    // Swaps the two entries' places, icons included.
    model.SwapLists(L"Work", L"Mail", L"Docs");
    EXPECT_EQ(model.Sections()[0].Entries[0], (BarEntry{L"Docs", L"Work_List.ini", L"docs.ico"}));
    EXPECT_EQ(model.Sections()[0].Entries[2], (BarEntry{L"Mail", L"Work_List.ini", L"mail.ico"}));

    // Renaming a bar also rewrites each entry's second field to the new name followed by
    // _List.ini.
    model.RenameBar(L"Work", L"Job");
    EXPECT_EQ(model.Sections()[0].Name, L"Job");
    for (const BarEntry& entry : model.Sections()[0].Entries)
        EXPECT_EQ(entry.Hint, L"Job_List.ini");
    model.RenameList(L"Job", L"Code", L"Source");
    model.SetListIcon(L"Job", L"Source", L"src.ico");
    EXPECT_EQ(model.Sections()[0].Entries[1], (BarEntry{L"Source", L"Job_List.ini", L"src.ico"}));
    // The other bar's list of the same name is another list.
    model.RemoveList(L"Job", L"Mail");
    EXPECT_EQ(EntryNames(model.Sections()[1]), (std::vector<std::wstring>{L"Mail"}));
    // BarOfList matches the list name and the full path: base folder, then TextFile\\, then the
    // file name, with the path compared without regard to case. Mail has left Job, so the second
    // call gives -1.
    EXPECT_EQ(model.BarOfList({L"Mail", L"C:\\P\\TextFile\\home_list.INI"}, L"C:\\P\\"), 1);
    EXPECT_EQ(model.BarOfList({L"Mail", L"C:\\P\\TextFile\\Job_List.ini"}, L"C:\\P\\"), -1);

    model.RemoveBar(L"Home");
    // Removing Home shifts Play from index 2 to index 1.
    ASSERT_EQ(model.Sections().size(), 2u);
    EXPECT_EQ(model.Sections()[1].Name, L"Play");
}

TEST_F(SideBarModelTest, ListMenusCarryFullPathsAndSkipIconKeys) {
    TMyIni store = Store(
        "[BarList]\r\nA=A_List.ini\r\nI-A=ignored.ico\r\nB=B_List.ini\r\n"
        "[A]\r\nOne=One\r\nI-One=one.ico\r\n Two =Two\r\n[B]\r\nThree=Three\r\n"
        "[I-A]\r\nHidden=Hidden\r\n");
    // Unlike LoadBars, which keeps I-Odd as a bar, the menus skip I- keys both among the bars and
    // within each bar. They also trim names and prefix each list file with the base folder and
    // TextFile\\.
    EXPECT_EQ(BuildListMenus(store, L"D:\\Wq\\"),
              (std::vector<TPList>{{L"One", L"D:\\Wq\\TextFile\\A_List.ini"},
                                   {L"Two", L"D:\\Wq\\TextFile\\A_List.ini"},
                                   {L"Three", L"D:\\Wq\\TextFile\\B_List.ini"}}));
}

}  // namespace
}  // namespace wq
