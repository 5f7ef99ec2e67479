// End to end: what the user does to the items of the shown list from the main
// window: deleting rows (into the recycle
// bin or not), deleting the whole list, moving rows to another list and
// reordering them one place at a time.
#include <gtest/gtest.h>

#include "add_form_driver.h"
#include "main_window_fixture.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

// Two bars: 常用 with the lists 工具 and 网址, 其他 with 收藏.
class ItemOpsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        icon_ = Path(L"Images\\Icons\\一.ico");
        PutFile(icon_, "an icon file");
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n其他=其他_List.ini\r\n"
               L"[常用]\r\n工具=工具\r\n网址=网址\r\n[其他]\r\n收藏=收藏\r\n");
        PutIni(L"TextFile\\常用_List.ini",
               L"[工具]\r\n一=C:\\a.exe\r\nA-一=-x\r\nI-一=" + icon_ +
                   L"\r\n二=C:\\b.exe\r\nI-二=C:\\没有.ico\r\n三=C:\\c.exe\r\nA-三=-y\r\n"
                   L"[网址]\r\n站=http://example.com/\r\n");
        PutIni(L"TextFile\\其他_List.ini", L"[收藏]\r\n旧=C:\\old.exe\r\n");
    }
    // Hover selection off, so that the mouse selects nothing by passing.
    void StartWith(const std::wstring& options, int rows = 3) {
        PutIni(
            L"TextFile\\Config.ini",
            L"[ZRFORM]\r\nMonitoring=0\r\nMMInfo=0\r\nItems_Str=常用\r\nList=工具\r\n" + options);
        ASSERT_NE(Start(), nullptr);
        ASSERT_TRUE(WaitForRows(rows));
    }
    // A command carried out before the call returns, unlike Command's.
    void CommandNow(UINT id) const {
        DWORD_PTR ignored;
        SendMessageTimeoutW(main_, WM_COMMAND, id, 0, SMTO_ABORTIFHUNG, kTimeoutMs, &ignored);
    }
    std::wstring Value(const std::wstring& file, const std::wstring& section,
                       const std::wstring& key) const {
        return TMyIni(Path(L"TextFile\\" + file)).ReadString(section, key, L"<none>");
    }
    Names Keys(const std::wstring& file, const std::wstring& section) const {
        IniKeys keys = TMyIni(Path(L"TextFile\\" + file)).ReadSection(section);
        return Names(keys.begin(), keys.end());
    }

    std::wstring icon_;
};

TEST_F(ItemOpsTest, DeletingRowsRemovesTheirKeysAndKeepsCopiesOnlyWhenSet) {
    StartWith(L"Restore=0\r\n");
    SelectOnly({1});
    CommandNow(IDM_DELETE);
    EXPECT_TRUE(WaitForRows(2));
    EXPECT_EQ(RowNames(), (Names{L"一", L"三"}));
    EXPECT_EQ(Keys(L"常用_List.ini", L"工具"), (Names{L"一", L"A-一", L"I-一", L"三", L"A-三"}));
    EXPECT_EQ(Keys(L"Lists.ini", L"RestoreList"), Names{});
    Exit();

    StartWith(L"Restore=1\r\n", 2);
    // The Delete key does the same; no question is asked.
    SelectOnly({0, 1});
    PostMessageW(FileList(), WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_TRUE(WaitForRows(0));
    EXPECT_EQ(Keys(L"常用_List.ini", L"工具"), Names{});
    EXPECT_EQ(Keys(L"Lists.ini", L"RestoreList"), (Names{L"一", L"A-一", L"I-一", L"三", L"A-三"}));
    EXPECT_EQ(Value(L"Lists.ini", L"RestoreList", L"A-三"), L"-y");
    EXPECT_EQ(Value(L"Lists.ini", L"RestoreList", L"I-一"), icon_);
}

TEST_F(ItemOpsTest, DeletingAllAsksAndTakesTheListAway) {
    StartWith(L"Restore=1\r\n");
    OpenFromSideBar(0);  // 工具 again, now with its tab
    ASSERT_TRUE(WaitForRows(3));
    ASSERT_EQ(Tabs(), Names{L"工具"});

    Command(IDM_DELETE_ALL);
    MessageBoxSeen question = WaitForMessageBox(program_->Id());
    ASSERT_TRUE(question.Says(L"你是否确定需要删除所有快捷方式?"));
    ASSERT_TRUE(Answer(question, IDNO));
    EXPECT_EQ(RowCount(), 3);
    EXPECT_EQ(Keys(L"Lists.ini", L"常用"), (Names{L"工具", L"网址"}));

    Command(IDM_DELETE_ALL);
    ASSERT_TRUE(Answer(WaitForMessageBox(program_->Id()), IDYES));
    EXPECT_TRUE(WaitForRows(0));
    EXPECT_EQ(Keys(L"Lists.ini", L"常用"), Names{L"网址"});
    EXPECT_EQ(Keys(L"常用_List.ini", L"工具"), Names{});
    EXPECT_EQ(Keys(L"常用_List.ini", L"网址"), Names{L"站"});
    EXPECT_EQ(Keys(L"Lists.ini", L"RestoreList"),
              (Names{L"一", L"A-一", L"I-一", L"二", L"I-二", L"三", L"A-三"}));
    EXPECT_EQ(Tabs(), Names{});
    // The side bar lost the list: its first entry is now 网址.
    OpenFromSideBar(0);
    EXPECT_TRUE(WaitForRows(1));
    EXPECT_EQ(RowNames(), Names{L"站"});
}

TEST_F(ItemOpsTest, MovedRowsLeaveTheShownListForTheChosenOne) {
    StartWith(L"");
    // The list menus hold 工具, 网址 and 收藏, in side-bar order.
    constexpr UINT kToCollection = 2000 + 2;
    SelectOnly({0});
    CommandNow(kToCollection);
    EXPECT_TRUE(WaitForRows(2));
    EXPECT_EQ(RowNames(), (Names{L"二", L"三"}));
    EXPECT_EQ(Keys(L"其他_List.ini", L"收藏"), (Names{L"旧", L"一", L"A-一", L"I-一"}));
    EXPECT_EQ(Value(L"其他_List.ini", L"收藏", L"I-一"), icon_);

    // An icon file that is not there does not move along; two rows at once.
    SelectOnly({0, 1});
    CommandNow(kToCollection);
    EXPECT_TRUE(WaitForRows(0));
    EXPECT_EQ(Keys(L"其他_List.ini", L"收藏"),
              (Names{L"旧", L"一", L"A-一", L"I-一", L"二", L"三", L"A-三"}));
    EXPECT_EQ(Keys(L"常用_List.ini", L"工具"), Names{});
    EXPECT_EQ(Keys(L"常用_List.ini", L"网址"), Names{L"站"});
}

TEST_F(ItemOpsTest, MovingToTheShownListChangesNothing) {
    StartWith(L"");
    SelectOnly({0});
    CommandNow(2000);  // 工具 itself
    EXPECT_EQ(RowNames(), (Names{L"一", L"二", L"三"}));
    EXPECT_EQ(Keys(L"常用_List.ini", L"工具"),
              (Names{L"一", L"A-一", L"I-一", L"二", L"I-二", L"三", L"A-三"}));
}

TEST_F(ItemOpsTest, ForwardAndBackMoveOnePlaceAndStopAtTheEnds) {
    StartWith(L"");
    SelectOnly({2});
    CommandNow(IDM_MOVE_LEFT);  // "前移" on the last row
    SelectOnly({0});
    CommandNow(IDM_MOVE_RIGHT);  // "后移" on the first row
    EXPECT_EQ(RowNames(), (Names{L"一", L"二", L"三"}));
    CommandNow(IDM_MOVE_LEFT);  // "前移": towards the end
    EXPECT_EQ(RowNames(), (Names{L"二", L"一", L"三"}));
    EXPECT_EQ(SelectedRows(), std::vector<int>{1});
    CommandNow(IDM_MOVE_RIGHT);
    EXPECT_EQ(RowNames(), (Names{L"一", L"二", L"三"}));
    CommandNow(IDM_MOVE_LEFT);
    CommandNow(IDM_MOVE_LEFT);
    EXPECT_EQ(RowNames(), (Names{L"二", L"三", L"一"}));
    // The order reaches the file when another list opens.
    OpenFromSideBar(1);
    ASSERT_TRUE(WaitForRows(1));
    EXPECT_EQ(Keys(L"常用_List.ini", L"工具"),
              (Names{L"二", L"三", L"A-三", L"一", L"A-一", L"I-一"}));
}

TEST_F(ItemOpsTest, EditingSeveralRowsAndMovingFromAnEmptyViewAreRefused) {
    StartWith(L"");
    SelectOnly({0, 2});
    Command(IDM_RENAME);
    MessageBoxSeen warning = WaitForMessageBox(program_->Id());
    EXPECT_TRUE(warning.Says(L"不支持多选编辑.")) << "no warning";
    ASSERT_TRUE(Answer(warning, IDOK));
    EXPECT_EQ(WaitForAddForm(program_->Id(), 500), nullptr);

    OpenFromSideBar(1);  // 网址, whose one row goes to 收藏
    ASSERT_TRUE(WaitForRows(1));
    SelectOnly({0});
    CommandNow(2000 + 2);
    ASSERT_TRUE(WaitForRows(0));
    Command(IDM_SHIFT_ALL);
    warning = WaitForMessageBox(program_->Id());
    EXPECT_EQ(warning.caption, L"警告");
    EXPECT_TRUE(warning.Says(L"无任何可转移的Lunquo.")) << "no warning";
    ASSERT_TRUE(Answer(warning, IDOK));
}

// A list file that refuses the write: the error is shown, the rows and the
// file stay as they were, and the next try succeeds.
TEST_F(ItemOpsTest, ARefusedWriteLosesNothing) {
    StartWith(L"Restore=1\r\n");
    const std::wstring listFile = Path(L"TextFile\\常用_List.ini");
    const std::string before = GetFile(listFile);
    ASSERT_TRUE(SetFileAttributesW(listFile.c_str(), FILE_ATTRIBUTE_READONLY));
    SelectOnly({0});
    Command(IDM_DELETE);
    MessageBoxSeen error = WaitForMessageBox(program_->Id());
    // Writable again before anything can end the test, so the folder can go.
    ASSERT_TRUE(SetFileAttributesW(listFile.c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_NE(error.box, nullptr) << "the refused write was not shown";
    ASSERT_TRUE(Answer(error, IDOK));
    EXPECT_EQ(RowNames(), (Names{L"一", L"二", L"三"}));
    EXPECT_EQ(GetFile(listFile), before);

    SelectOnly({0});
    CommandNow(IDM_DELETE);
    EXPECT_EQ(RowNames(), (Names{L"二", L"三"}));
    EXPECT_EQ(Keys(L"常用_List.ini", L"工具"), (Names{L"二", L"I-二", L"三", L"A-三"}));
}

}  // namespace
}  // namespace wq
