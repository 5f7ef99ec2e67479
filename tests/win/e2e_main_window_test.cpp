// End to end: the main window's first show, its side bar and the opening of
// lists from the side bar and the tabs.
#include <gtest/gtest.h>

#include "main_window_fixture.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

bool Visible(HWND window) {
    return window && IsWindowVisible(window);
}

int Width(HWND window) {
    RECT rect = WindowRect(window);
    return rect.right - rect.left;
}

class FirstShowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n工具=工具\r\n");
        PutIni(L"TextFile\\常用_List.ini",
               L"[工具]\r\n记事本=C:\\windows\\notepad.exe\r\n"
               L"命令=C:\\windows\\system32\\cmd.exe\r\n");
    }
};

TEST_F(FirstShowTest, AnEmptyConfigurationGivesTheDefaults) {
    PutFile(Path(L"TextFile\\Config.ini"), "");
    ASSERT_NE(Start(), nullptr);

    EXPECT_EQ(TextOf(main_), L"Wq-Lunquo");
    for (int id : {IDC_MENU_BAR, IDC_TOOL_BAR, IDC_BUTTONS_BAR, IDC_SPLITTER, IDC_HEADER,
                   IDC_FILE_LIST, IDC_SEARCH_PANEL, IDC_INFO_BAR})
        EXPECT_TRUE(Visible(Control(id))) << "control " << id;
    LONG_PTR style = GetWindowLongPtrW(FileList(), GWL_STYLE);
    EXPECT_EQ(style & LVS_TYPEMASK, LVS_ICON);
    EXPECT_EQ(style & LVS_ALIGNMASK, LVS_ALIGNTOP);
    EXPECT_EQ(Width(SideBar()), 105);
    // No start-up list.
    Sleep(300);
    EXPECT_EQ(RowCount(), 0);
    EXPECT_TRUE(Tabs().empty());
}

TEST_F(FirstShowTest, StoredOptionsApplyAtTheFirstShow) {
    struct Case {
        const char* name;
        const wchar_t* config;
        Names rows;
        const wchar_t* caption;
    } cases[] = {
        {"start-up list", L"Items_Str=常用\r\nList=工具\r\n", {L"记事本", L"命令"}, L"Wq-Lunquo"},
        {"start-up bar without a list", L"Items_Str=常用\r\nList=\r\n", {}, L"Wq-Lunquo"},
        {"unknown start-up bar", L"Items_Str=别的\r\nList=工具\r\n", {}, L"Wq-Lunquo"},
        // Appended with no separator. (The store trims values, so a leading blank
        // of the stored text is not kept.)
        {"caption text", L"CaptionDiy=·测试 2\r\n", {}, L"Wq-Lunquo·测试 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutIni(L"TextFile\\Config.ini", std::wstring(L"[ZRFORM]\r\nMonitoring=0\r\n") + c.config);
        ASSERT_NE(Start(), nullptr);
        EXPECT_TRUE(WaitForRows(static_cast<int>(c.rows.size())));
        Sleep(200);
        EXPECT_EQ(RowNames(), c.rows);
        EXPECT_EQ(TextOf(main_), c.caption);
        // A list opened only at start-up has no tab.
        EXPECT_TRUE(Tabs().empty());
        Exit();
    }
}

TEST_F(FirstShowTest, SideBarWidthIsReadAndSavedUnlessItSizesItself) {
    PutIni(L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\nBarWidth=150\r\n");
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(Width(SideBar()), 150);
    // The splitter drags the side bar wider; the width is kept at exit.
    RECT splitter = WindowRect(Control(IDC_SPLITTER));
    POINT grip{(splitter.left + splitter.right) / 2, (splitter.top + splitter.bottom) / 2};
    MoveMouse(grip);
    Settle();
    Xdotool(L"mousedown 1");
    Settle();
    MoveMouse({grip.x + 20, grip.y});
    MoveMouse({grip.x + 40, grip.y});
    Settle();
    Xdotool(L"mouseup 1");
    EXPECT_TRUE(WaitFor([&] { return Width(SideBar()) == 190; }, 3000)) << Width(SideBar());
    Exit();
    EXPECT_EQ(TMyIni(Path(L"TextFile\\Config.ini")).ReadInteger(L"ZRFORM", L"BarWidth", 0), 190);

    PutIni(L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\nBBarWidth=1\r\nBarWidth=150\r\n");
    ASSERT_NE(Start(), nullptr);
    EXPECT_NE(Width(SideBar()), 150);
    Exit();
    EXPECT_EQ(TMyIni(Path(L"TextFile\\Config.ini")).ReadInteger(L"ZRFORM", L"BarWidth", 0), 150);
}

// Bars as sections and lists as entries, walked with the side bar's keys:
// Home is the first section's header, Down the next row, Enter opens.
TEST_F(MainWindowTest, SideBarMirrorsTheStore) {
    PutIni(L"TextFile\\Lists.ini",
           L"[BarList]\r\n甲=甲_List.ini\r\n空值=\r\n图标=图标_List.ini\r\n"
           L"乙=乙_List.ini\r\n"
           L"[甲]\r\n一=一\r\n二=二\r\n"
           L"[空值]\r\n不见=不见\r\n"
           L"[图标]\r\nI-一=a.ico\r\nI-二=b.ico\r\n"
           L"[乙]\r\n  三 =三\r\n");
    PutIni(L"TextFile\\甲_List.ini",
           L"[一]\r\na=C:\\a.exe\r\n[二]\r\nb=C:\\b.exe\r\nc=C:\\c.exe\r\n");
    PutIni(L"TextFile\\图标_List.ini", L"[一]\r\nx=C:\\x.exe\r\n");
    PutIni(L"TextFile\\乙_List.ini", L"[三]\r\nd=C:\\d.exe\r\n");
    ASSERT_NE(Start(), nullptr);

    SideBarKeys({VK_HOME, VK_DOWN, VK_RETURN});  // 甲 ▸ 一
    ASSERT_TRUE(WaitForRows(1));
    EXPECT_EQ(RowNames(), Names{L"a"});
    SideBarKeys({VK_DOWN, VK_RETURN});  // 甲 ▸ 二
    ASSERT_TRUE(WaitForRows(2));
    EXPECT_EQ(RowNames(), (Names{L"b", L"c"}));
    // 空值 and 图标 open onto no entries, so Down goes from header to header.
    SideBarKeys({VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN});
    ASSERT_TRUE(WaitForRows(1));
    EXPECT_EQ(RowNames(), Names{L"d"}) << "the blank-padded list 三 opens under its trimmed name";
    EXPECT_EQ(Tabs(), (Names{L"一", L"二", L"三"}));
}

TEST_F(MainWindowTest, AnEmptyBarListGivesAnEmptySideBar) {
    ASSERT_NE(Start(), nullptr);
    SideBarKeys({VK_HOME, VK_DOWN, VK_RETURN, VK_END, VK_RETURN});
    Sleep(300);
    EXPECT_EQ(RowCount(), 0);
    EXPECT_TRUE(Tabs().empty());
}

class TabsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Bar A: 常用 (two items), 空 (none), 其他 (one), a list with a long name
        // (three); bar B: another 常用; bar C: a list whose list file is missing.
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\nA=A_List.ini\r\nB=B_List.ini\r\nC=C_List.ini\r\n"
               L"[A]\r\n常用=常用\r\n空=空\r\n其他=其他\r\n" +
                   longName_ + L"=" + longName_ + L"\r\n[B]\r\n常用=常用\r\n[C]\r\n丢失=丢失\r\n");
        PutIni(L"TextFile\\A_List.ini",
               L"[常用]\r\na1=C:\\a1.exe\r\na2=C:\\a2.exe\r\n[空]\r\n[其他]\r\nq=C:\\q.exe\r\n[" +
                   longName_ + L"]\r\nl1=C:\\l1.exe\r\nl2=C:\\l2.exe\r\nl3=C:\\l3.exe\r\n");
        PutIni(L"TextFile\\B_List.ini", L"[常用]\r\nb1=C:\\b1.exe\r\n");
    }
    // Rows of the side bar with only A open: A, 常用, 空, 其他, the long name, B, C.
    void OpenFirstOfBar(int barHeaderRow) const {
        SideBarKeys({VK_HOME});
        for (int i = 0; i < barHeaderRow; ++i) SideBarKeys({VK_DOWN});
        SideBarKeys({VK_RIGHT, VK_DOWN, VK_RETURN});
    }

    const std::wstring longName_ = std::wstring(600, L'长');
};

TEST_F(TabsTest, OpeningsFollowTheTabRules) {
    ASSERT_NE(Start(), nullptr);
    OpenFromSideBar(0);  // A ▸ 常用
    ASSERT_TRUE(WaitForRows(2));
    EXPECT_EQ(Tabs(), Names{L"常用"});
    OpenFromSideBar(0);  // the same list again
    ASSERT_TRUE(WaitForRows(2));
    EXPECT_EQ(Tabs(), Names{L"常用"});
    OpenFromSideBar(1);  // A ▸ 空: an empty list gets no tab
    ASSERT_TRUE(WaitForRows(0));
    EXPECT_EQ(Tabs(), Names{L"常用"});

    // One tab stands for both lists named 常用: it opens the one of the last bar.
    ClickTab(0);
    ASSERT_TRUE(WaitForRows(1));
    EXPECT_EQ(RowNames(), Names{L"b1"});
    EXPECT_EQ(Tabs(), Names{L"常用"});

    // A list file that does not exist clears the view and adds no tab.
    OpenFirstOfBar(6);  // C ▸ 丢失
    ASSERT_TRUE(WaitForRows(0));
    EXPECT_EQ(Tabs(), Names{L"常用"});

    // A tab opens its list however long the list's name.
    OpenFromSideBar(3);
    ASSERT_TRUE(WaitForRows(3));
    OpenFromSideBar(2);  // 其他
    ASSERT_TRUE(WaitForRows(1));
    ClickTab(1);
    ASSERT_TRUE(WaitForRows(3));
    EXPECT_EQ(RowNames(), (Names{L"l1", L"l2", L"l3"}));
}

TEST_F(TabsTest, ClosingTabsLeavesTheViewAlone) {
    ASSERT_NE(Start(), nullptr);
    OpenFromSideBar(2);  // 其他
    ASSERT_TRUE(WaitForRows(1));
    OpenFromSideBar(0);  // 常用
    ASSERT_TRUE(WaitForRows(2));
    ASSERT_EQ(Tabs(), (Names{L"其他", L"常用"}));

    Command(IDM_CLOSE_CURRENT);
    EXPECT_TRUE(WaitFor([&] { return Tabs() == Names{L"其他"}; }));
    EXPECT_EQ(RowCount(), 2);
    // Without a tab of its own, 关闭当前 changes nothing.
    Command(IDM_CLOSE_CURRENT);
    Sleep(200);
    EXPECT_EQ(Tabs(), Names{L"其他"});
    Command(IDM_CLOSE_ALL);
    EXPECT_TRUE(WaitFor([&] { return Tabs().empty(); }));
    EXPECT_EQ(RowCount(), 2);
}

}  // namespace
}  // namespace wq
