/*
 * Tests BarListChoice, which takes its bars from the keys of a store's [BarList] section and the
 * chosen bar's lists from the section named after that bar. Fill picks the first bar and that
 * bar's first list. ChooseBar and ChooseList move the choice by index, and ChooseBar is given the
 * store again so the lists match the section as it is at that moment.
 */
#include "core/add_form/bar_list_choice.h"

#include "temp_folder.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

class BarListChoiceTest : public TempFolderTest {
  protected:
    TMyIni Store() { return TMyIni(PathOf("Lists.ini")); }
};

TEST_F(BarListChoiceTest, FillsTheBarsAndChoosesTheFirstWithItsLists) {
    // Only Tools and Mail are expected as Work's lists: the keys I-Tools and WI-FI are left out,
    // and the spaces around Mail are dropped.
    Put("Lists.ini",
        "[BarList]\r\nWork=Work_List.ini\r\nHome=Home_List.ini\r\n"
        "[Work]\r\nTools=Tools\r\nI-Tools=t.ico\r\nWI-FI=WI-FI\r\n Mail =Mail\r\n");
    TMyIni store = Store();
    BarListChoice choice;
    choice.Fill(store);
    EXPECT_EQ(choice.Bars(), (Names{L"Work", L"Home"}));
    EXPECT_EQ(choice.Bar(), L"Work");
    EXPECT_EQ(choice.Lists(), (Names{L"Tools", L"Mail"}));
    EXPECT_EQ(choice.List(), L"Tools");
    choice.ChooseList(1);
    EXPECT_EQ(choice.List(), L"Mail");
    choice.ChooseList(2);  // no such entry: the choice stays
    EXPECT_EQ(choice.List(), L"Mail");
}

// The bar box's change reads the bar's lists as they are now; a bar without
// lists empties the list box instead of leaving the previous bar's lists.
TEST_F(BarListChoiceTest, ABarWithoutListsLeavesNoListToChoose) {
    Put("Lists.ini",
        "[BarList]\r\nWork=Work_List.ini\r\nHome=Home_List.ini\r\n[Work]\r\nTools=Tools\r\n");
    TMyIni store = Store();
    BarListChoice choice;
    choice.Fill(store);
    choice.ChooseBar(store, 1);
    EXPECT_EQ(choice.Bar(), L"Home");
    EXPECT_TRUE(choice.Lists().empty());
    EXPECT_EQ(choice.List(), L"");

    // After Games is written into Home, choosing index 1 again brings the new list in, with Games
    // chosen as its first.
    store.WriteString(L"Home", L"Games", L"Games");
    choice.ChooseBar(store, 1);
    EXPECT_EQ(choice.Lists(), Names{L"Games"});
    EXPECT_EQ(choice.List(), L"Games");
}

TEST_F(BarListChoiceTest, AStoreWithoutBarsChoosesNothing) {
    Put("Lists.ini", "[BarList]\r\nWork=Work_List.ini\r\n[Work]\r\nTools=Tools\r\n");
    TMyIni store = Store();
    BarListChoice choice;
    choice.Fill(store);
    ASSERT_EQ(choice.List(), L"Tools");

    // With [BarList] erased, refilling clears the earlier Work and Tools choice instead of keeping
    // it.
    store.EraseSection(L"BarList");
    choice.Fill(store);
    EXPECT_TRUE(choice.Bars().empty());
    EXPECT_TRUE(choice.Lists().empty());
    EXPECT_EQ(choice.Bar(), L"");
    EXPECT_EQ(choice.List(), L"");
    EXPECT_FALSE(choice.BarIndex());
}

}  // namespace
}  // namespace wq
