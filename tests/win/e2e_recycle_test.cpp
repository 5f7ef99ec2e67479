// End to end: the recycle-bin page and the batch-move page of the add and edit
// dialog, opened by the main window's commands and worked through their
// controls: restoring one item or all of them whole into a chosen list (and
// into the shown list's view), deleting them for good, the refusals, a
// refused write; moving the checked rows of the shown list.
#include <gtest/gtest.h>

#include "add_form_driver.h"
#include "main_window_fixture.h"
#include "ui/add_form/batch_move_page_ids.h"
#include "ui/add_form/recycle_bin_page_ids.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;
using Marks = std::vector<bool>;

constexpr int kRecycleBinPage = 7;
constexpr int kBatchMovePage = 4;

// Bars 常用 (lists 工具, shown, and 网址), 其他 (收藏 and a list also named
// 工具) and 空 (no lists). The recycle bin holds 一 (arguments and icon), 二
// and 三 (arguments); 其他's 收藏 has an older 二 with arguments and icon.
class RecyclePagesTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n其他=其他_List.ini\r\n空=空_List.ini\r\n"
               L"[常用]\r\n工具=工具\r\n网址=网址\r\n[其他]\r\n收藏=收藏\r\n工具=工具\r\n"
               L"[RestoreList]\r\n一=C:\\a.exe\r\nA-一=-x\r\nI-一=C:\\a.ico\r\n二=C:\\b.exe\r\n"
               L"三=C:\\c.exe\r\nA-三=-y\r\n");
        PutIni(L"TextFile\\常用_List.ini",
               L"[工具]\r\n甲=C:\\j.exe\r\n乙=C:\\y.exe\r\nA-乙=-z\r\n丙=C:\\k.exe\r\n"
               L"[网址]\r\n站=http://example.com/\r\n");
        PutIni(L"TextFile\\其他_List.ini",
               L"[收藏]\r\n二=C:\\old.exe\r\nA-二=-old\r\nI-二=C:\\old.ico\r\n");
        PutIni(L"TextFile\\Config.ini",
               L"[ZRFORM]\r\nMonitoring=0\r\nMMInfo=0\r\nItems_Str=常用\r\nList=工具\r\n");
        ASSERT_NE(Start(), nullptr);
        ASSERT_TRUE(WaitForRows(3));
    }

    // Opens the page by its command and finds its controls.
    void Open(UINT command, int pageIndex) {
        Command(command);
        form_ = WaitForAddForm(program_->Id());
        ASSERT_NE(form_, nullptr);
        page_ = AddFormPage(form_, pageIndex);
        ASSERT_TRUE(IsWindowVisible(page_));
    }
    HWND PageItem(int id) const { return GetDlgItem(page_, id); }
    PageListView Rows(int id) const { return PageListView(program_->Handle(), PageItem(id)); }
    // Clicks a button and answers the message box it shows with OK.
    MessageBoxSeen Click(int id) const {
        ClickButton(PageItem(id));
        MessageBoxSeen seen = WaitForMessageBox(program_->Id());
        if (seen.box) Answer(seen, IDOK);
        return seen;
    }
    MessageBoxSeen ClickExpectingNoMessage(int id) const {
        ClickButton(PageItem(id));
        return WaitForMessageBox(program_->Id(), 1000);
    }

    Names Keys(const std::wstring& file, const std::wstring& section) const {
        IniKeys keys = TMyIni(Path(L"TextFile\\" + file)).ReadSection(section);
        return Names(keys.begin(), keys.end());
    }
    std::wstring Value(const std::wstring& file, const std::wstring& section,
                       const std::wstring& key) const {
        return TMyIni(Path(L"TextFile\\" + file)).ReadString(section, key, L"<none>");
    }

    HWND form_ = nullptr;
    HWND page_ = nullptr;
};

// "还原" puts back the selected item alone, replacing the older item of its
// name whole; "还原选中" puts back every item whatever its mark.
TEST_F(RecyclePagesTest, RestoresOneItemThenAllOfThemWhole) {
    Open(IDM_RECYCLE_BIN, kRecycleBinPage);
    PageListView rows = Rows(IDC_RE_LIST);
    EXPECT_EQ(rows.Names(), (Names{L"一", L"二", L"三"}));
    EXPECT_EQ(rows.Marks(), (Marks{true, true, true}));
    EXPECT_EQ(rows.Text(0, 1), L"C:\\a.exe");
    EXPECT_EQ(rows.Text(0, 2), L"-x");
    EXPECT_EQ(rows.Text(0, 3), L"C:\\a.ico");
    EXPECT_EQ(ComboEntries(PageItem(IDC_RE_BAT_LIST)), (Names{L"常用", L"其他", L"空"}));
    EXPECT_EQ(TextOf(PageItem(IDC_RE_BAT_LIST)), L"常用");
    EXPECT_EQ(ComboEntries(PageItem(IDC_RE_LIST_LIST)), (Names{L"工具", L"网址"}));
    EXPECT_EQ(TextOf(PageItem(IDC_RE_LIST_LIST)), L"工具");

    SelectComboEntry(PageItem(IDC_RE_BAT_LIST), 1);
    EXPECT_EQ(ComboEntries(PageItem(IDC_RE_LIST_LIST)), (Names{L"收藏", L"工具"}));
    EXPECT_EQ(TextOf(PageItem(IDC_RE_LIST_LIST)), L"收藏");

    rows.Select(1);
    MessageBoxSeen done = Click(IDC_SRC_BTN);
    EXPECT_TRUE(done.Says(L"已经还原完毕.")) << "no message";
    EXPECT_EQ(Keys(L"其他_List.ini", L"收藏"), Names{L"二"});
    EXPECT_EQ(Value(L"其他_List.ini", L"收藏", L"二"), L"C:\\b.exe");
    EXPECT_EQ(Keys(L"Lists.ini", L"RestoreList"), (Names{L"一", L"A-一", L"I-一", L"三", L"A-三"}));
    EXPECT_EQ(rows.Names(), (Names{L"一", L"三"}));

    ASSERT_TRUE(rows.ClickCheckBox(0));
    EXPECT_EQ(rows.Marks(), (Marks{false, true}));
    done = Click(IDC_CHECK_RC_BTN);
    EXPECT_TRUE(done.Says(L"已经全部还原完毕.")) << "no message";
    EXPECT_EQ(Keys(L"其他_List.ini", L"收藏"),
              (Names{L"二", L"一", L"A-一", L"I-一", L"三", L"A-三"}));
    EXPECT_EQ(Keys(L"Lists.ini", L"RestoreList"), Names{});
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_EQ(RowCount(), 3) << "the shown list took nothing";

    MessageBoxSeen empty = Click(IDC_CHECK_RC_BTN);
    EXPECT_TRUE(empty.Says(L"无可还原Lunquo.")) << "no message";
}

// The shown list is found by its name and its file: 其他's 工具 is another
// list. The rows' pop-up menu restores as the button does.
TEST_F(RecyclePagesTest, RestoredItemsAppearInTheShownListOnly) {
    Open(IDM_RECYCLE_BIN, kRecycleBinPage);
    PageListView rows = Rows(IDC_RE_LIST);
    SelectComboEntry(PageItem(IDC_RE_BAT_LIST), 1);
    SelectComboEntry(PageItem(IDC_RE_LIST_LIST), 1);
    ASSERT_EQ(TextOf(PageItem(IDC_RE_LIST_LIST)), L"工具");
    // "还原" of the rows' pop-up menu, on the row the right button took.
    MoveMouse(rows.RowCentre(0));
    Settle();
    Xdotool(L"click 3");
    ASSERT_NE(WaitForVisibleWindow(L"#32768", program_->Id(), 3000), nullptr) << "no menu";
    for (UINT key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN})
        PostMessageW(rows.Handle(), WM_KEYDOWN, key, 1);
    MessageBoxSeen done = WaitForMessageBox(program_->Id());
    EXPECT_TRUE(done.Says(L"已经还原完毕.")) << "no message";
    ASSERT_TRUE(Answer(done, IDOK));
    EXPECT_EQ(Keys(L"其他_List.ini", L"工具"), (Names{L"一", L"A-一", L"I-一"}));
    EXPECT_EQ(RowCount(), 3);

    SelectComboEntry(PageItem(IDC_RE_BAT_LIST), 0);
    ASSERT_EQ(TextOf(PageItem(IDC_RE_LIST_LIST)), L"工具");
    EXPECT_TRUE(Click(IDC_CHECK_RC_BTN).Says(L"已经全部还原完毕."));
    EXPECT_EQ(Keys(L"常用_List.ini", L"工具"),
              (Names{L"甲", L"乙", L"A-乙", L"丙", L"二", L"三", L"A-三"}));
    EXPECT_EQ(RowNames(), (Names{L"甲", L"乙", L"丙", L"二", L"三"}));
    EXPECT_EQ(SubItemText(4, 2), L"-y");
}

// Refusals and the two deletions ask nothing and write nothing more than
// they say; a restore into a list whose file went meanwhile is refused.
TEST_F(RecyclePagesTest, RefusesEmptyAndMissingListsAndDeletesForGood) {
    Open(IDM_RECYCLE_BIN, kRecycleBinPage);
    PageListView rows = Rows(IDC_RE_LIST);
    const std::string store = GetFile(Path(L"TextFile\\Lists.ini"));

    SelectComboEntry(PageItem(IDC_RE_BAT_LIST), 2);  // 空, which has no lists
    EXPECT_EQ(ComboEntries(PageItem(IDC_RE_LIST_LIST)), Names{});
    EXPECT_EQ(TextOf(PageItem(IDC_RE_LIST_LIST)), L"");
    MessageBoxSeen refused = Click(IDC_SRC_BTN);
    EXPECT_TRUE(refused.Says(L"请选择列表.")) << "no message";
    EXPECT_TRUE(Click(IDC_CHECK_RC_BTN).Says(L"请选择列表."));

    ASSERT_TRUE(DeleteFileW(Path(L"TextFile\\其他_List.ini").c_str()));
    SelectComboEntry(PageItem(IDC_RE_BAT_LIST), 1);
    rows.Select(0);
    refused = Click(IDC_SRC_BTN);
    EXPECT_TRUE(refused.Says(L"此列表已不存在, 请重新选择列表进行还原.")) << "no message";
    EXPECT_TRUE(Click(IDC_CHECK_RC_BTN).Says(L"此列表已不存在, 请重新选择列表进行还原."));
    EXPECT_EQ(GetFile(Path(L"TextFile\\Lists.ini")), store);
    EXPECT_EQ(GetFileAttributesW(Path(L"TextFile\\其他_List.ini").c_str()),
              INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(rows.Count(), 3);

    rows.Select(1);
    EXPECT_EQ(ClickExpectingNoMessage(IDC_DEL_RC_BTN).box, nullptr);
    EXPECT_EQ(rows.Names(), (Names{L"一", L"三"}));
    EXPECT_EQ(Keys(L"Lists.ini", L"RestoreList"), (Names{L"一", L"A-一", L"I-一", L"三", L"A-三"}));
    EXPECT_EQ(ClickExpectingNoMessage(IDC_CLEAR_RC_BTN).box, nullptr);
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_EQ(Keys(L"Lists.ini", L"RestoreList"), Names{});
}

// A store that refuses the write: the error is shown, the items are in the
// list (written first) and still in the bin, and the page shows them. The
// next try takes what the bin holds then, an item added meanwhile included.
TEST_F(RecyclePagesTest, ARefusedStoreWriteLosesNothing) {
    Open(IDM_RECYCLE_BIN, kRecycleBinPage);
    PageListView rows = Rows(IDC_RE_LIST);
    SelectComboEntry(PageItem(IDC_RE_LIST_LIST), 1);  // 常用's 网址
    const std::wstring store = Path(L"TextFile\\Lists.ini");
    ASSERT_TRUE(SetFileAttributesW(store.c_str(), FILE_ATTRIBUTE_READONLY));
    ClickButton(PageItem(IDC_CHECK_RC_BTN));
    MessageBoxSeen error = WaitForMessageBox(program_->Id());
    ASSERT_TRUE(SetFileAttributesW(store.c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_NE(error.box, nullptr) << "the refused write was not shown";
    ASSERT_TRUE(Answer(error, IDOK));
    EXPECT_EQ(Keys(L"常用_List.ini", L"网址"),
              (Names{L"站", L"一", L"A-一", L"I-一", L"二", L"三", L"A-三"}));
    EXPECT_EQ(Keys(L"Lists.ini", L"RestoreList").size(), 6u);
    EXPECT_EQ(rows.Names(), (Names{L"一", L"二", L"三"}));

    TMyIni(store).WriteString(L"RestoreList", L"四", L"C:\\d.exe");
    EXPECT_TRUE(Click(IDC_CHECK_RC_BTN).Says(L"已经全部还原完毕."));
    EXPECT_EQ(Keys(L"常用_List.ini", L"网址"),
              (Names{L"站", L"一", L"A-一", L"I-一", L"二", L"三", L"A-三", L"四"}));
    EXPECT_EQ(Keys(L"Lists.ini", L"RestoreList"), Names{});
    EXPECT_EQ(rows.Count(), 0);
}

// Only the checked rows leave the shown list; the dialog closes after the
// message. A list of the shown list's name in another bar may take them.
TEST_F(RecyclePagesTest, BatchMoveTakesTheCheckedRowsAndKeepsTheOthers) {
    Open(IDM_SHIFT_ALL, kBatchMovePage);
    PageListView rows = Rows(IDC_SHIFTS);
    EXPECT_EQ(rows.Names(), (Names{L"甲", L"乙", L"丙"}));
    EXPECT_EQ(rows.Text(1, 2), L"-z");
    EXPECT_EQ(rows.Marks(), (Marks{true, true, true}));
    EXPECT_EQ(IsDlgButtonChecked(page_, IDC_SELECT_ALL), BST_CHECKED);

    ClickButton(PageItem(IDC_SELECT_NONE));
    EXPECT_TRUE(WaitFor([&] { return rows.Marks() == Marks{false, false, false}; }));
    ClickButton(PageItem(IDC_SELECT_ALL));
    EXPECT_TRUE(WaitFor([&] { return rows.Marks() == Marks{true, true, true}; }));
    rows.PressSpaceOn(1);
    EXPECT_EQ(rows.Marks(), (Marks{true, false, true}));

    SelectComboEntry(PageItem(IDC_MSHIFT_LIST), 1);
    EXPECT_EQ(ComboEntries(PageItem(IDC_SSHIFT_LIST)), (Names{L"收藏", L"工具"}));
    SelectComboEntry(PageItem(IDC_SSHIFT_LIST), 1);
    MessageBoxSeen done = Click(IDC_OK_SHIFT);
    EXPECT_TRUE(done.Says(L"全部转移完毕.")) << "no message";
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(form_) && IsWindowEnabled(main_); }));
    EXPECT_EQ(RowNames(), Names{L"乙"});
    EXPECT_EQ(Keys(L"其他_List.ini", L"工具"), (Names{L"甲", L"丙"}));
    EXPECT_EQ(Keys(L"常用_List.ini", L"工具"), (Names{L"乙", L"A-乙"}));
}

TEST_F(RecyclePagesTest, BatchMoveRefusesTheShownListAndAnEmptyList) {
    Open(IDM_SHIFT_ALL, kBatchMovePage);
    const std::string lists = GetFile(Path(L"TextFile\\常用_List.ini"));
    ASSERT_EQ(TextOf(PageItem(IDC_SSHIFT_LIST)), L"工具");
    MessageBoxSeen refused = Click(IDC_OK_SHIFT);
    EXPECT_EQ(refused.caption, L"错误");
    EXPECT_TRUE(refused.Says(L"目录错误, 请重新选择! \r\n\r\n请选择不是当前需要转移的目录."))
        << "no message";

    SelectComboEntry(PageItem(IDC_MSHIFT_LIST), 2);  // 空, which has no lists
    EXPECT_EQ(ComboEntries(PageItem(IDC_SSHIFT_LIST)), Names{});
    EXPECT_TRUE(Click(IDC_OK_SHIFT).Says(L"请选择列表."));
    EXPECT_TRUE(IsWindowVisible(form_));
    EXPECT_EQ(GetFile(Path(L"TextFile\\常用_List.ini")), lists);
    EXPECT_EQ(RowCount(), 3);
}

}  // namespace
}  // namespace wq
