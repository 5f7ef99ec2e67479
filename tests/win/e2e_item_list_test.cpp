// End to end: the item list view of the main window. Launching by click,
// double click and "执行", hover selection, the info bar, drag reordering
// and the saved order, files dropped from the shell, and loads that overlap.
#include <gtest/gtest.h>

#include <shlobj.h>

#include "components/wq_link.h"
#include "main_window_fixture.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

std::wstring Quoted(const std::wstring& text) {
    return L"\"" + text + L"\"";
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A list 工具 of two items that start the recorder, each writing its own file.
class LaunchTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        recorder_ = Path(L"记录 器.exe");
        ASSERT_TRUE(CopyFileW(BuildPath(WQ_LAUNCH_RECORDER_EXE).c_str(), recorder_.c_str(), FALSE));
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n工具=工具\r\n");
        PutIni(L"TextFile\\常用_List.ini",
               L"[工具]\r\n一=" + recorder_ + L"\r\nA-一=" + Quoted(Out(1)) + L"\r\n二=" +
                   recorder_ + L"\r\nA-二=" + Quoted(Out(2)) + L"\r\n丢失=C:\\没有\\这个.exe\r\n");
    }
    void StartWith(const std::wstring& options) {
        PutIni(L"TextFile\\Config.ini",
               L"[ZRFORM]\r\nMonitoring=0\r\nItems_Str=常用\r\nList=工具\r\n" + options);
        ASSERT_NE(Start(), nullptr);
        ASSERT_TRUE(WaitForRows(3));
    }
    std::wstring Out(int n) const { return Path(L"启动" + std::to_wstring(n) + L".txt"); }
    bool Launched(int n, DWORD timeoutMs = kTimeoutMs) const {
        return WaitFor([&] { return Exists(Out(n)); }, timeoutMs);
    }
    void Click(int row, int times) const {
        MoveMouse(RowCentre(row));
        // Hover selection takes the row first.
        EXPECT_TRUE(WaitFor([&] { return SelectedRows() == std::vector<int>{row}; }, 3000));
        Xdotool(L"click --repeat " + std::to_wstring(times) + L" --delay 60 1");
    }
    // A click as the view receives it, with `keys` held; the mouse stays
    // where it is, so hover selection plays no part.
    void PostClick(int row, WPARAM keys) const {
        POINT at = RowCentre(row);
        ScreenToClient(FileList(), &at);
        LPARAM where = MAKELPARAM(at.x, at.y);
        PostMessageW(FileList(), WM_LBUTTONDOWN, MK_LBUTTON | keys, where);
        PostMessageW(FileList(), WM_LBUTTONUP, keys, where);
    }

    std::wstring recorder_;
};

TEST_F(LaunchTest, DoubleClickLaunchesUnlessSingleClickIsSet) {
    StartWith(L"");
    Click(0, 1);
    EXPECT_FALSE(Launched(1, 1500)) << "a single click only selects";
    EXPECT_EQ(TextOf(InfoControl(IDC_NAME_PANEL)), L"一");
    EXPECT_EQ(TextOf(InfoControl(IDC_PATH_EDIT)), recorder_);
    EXPECT_EQ(TextOf(InfoControl(IDC_ARG_PANEL)), Quoted(Out(1)));
    EXPECT_EQ(TextOf(InfoControl(IDC_PANEL2)), L"  路径 → ");
    EXPECT_TRUE(IsWindowVisible(main_));

    Click(0, 2);
    EXPECT_TRUE(Launched(1));
    // Hide after launch is on by default.
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(main_); }));
    EXPECT_TRUE(program_->Running());
    Exit();
    EXPECT_FALSE(Launched(2, 0));
}

TEST_F(LaunchTest, SingleClickLaunchesWhenSet) {
    StartWith(L"BClick=1\r\nHideForm=0\r\n");
    Click(1, 1);
    EXPECT_TRUE(Launched(2));
    Sleep(300);
    EXPECT_TRUE(IsWindowVisible(main_)) << "hide after launch is off";
    EXPECT_FALSE(Exists(Out(1)));
}

TEST_F(LaunchTest, RunLaunchesEverySelectedRowAndRecordsEachRun) {
    StartWith(L"");
    // A range chosen with Shift+click arrives as one change; the info bar
    // follows it to the range's last row.
    PostClick(0, 0);
    PostClick(2, MK_SHIFT);
    EXPECT_TRUE(WaitFor([&] { return SelectedRows() == std::vector<int>{0, 1, 2}; }, 3000));
    EXPECT_EQ(TextOf(InfoControl(IDC_NAME_PANEL)), L"丢失");

    SelectOnly({0, 1});
    Command(IDM_RUN_ITEM);
    EXPECT_TRUE(Launched(1));
    EXPECT_TRUE(Launched(2));
    // Hidden after the first launch, and it stays hidden.
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(main_); }));
    Sleep(300);
    EXPECT_FALSE(IsWindowVisible(main_));

    std::wstring recordFolder = Path(L"TextFile\\Run_Record\\");
    std::string record;
    for (const auto& entry : std::filesystem::directory_iterator(recordFolder))
        record += GetFile(entry.path().wstring());
    EXPECT_NE(record.find(WideToUtf8(Quoted(Out(1)))), std::string::npos) << record;
    EXPECT_NE(record.find(WideToUtf8(Quoted(Out(2)))), std::string::npos) << record;
}

TEST_F(LaunchTest, HoverSelectsAndCtrlGathersRows) {
    StartWith(L"");
    MoveMouse(RowCentre(0));
    EXPECT_TRUE(WaitFor([&] { return SelectedRows() == std::vector<int>{0}; }, 3000));
    MoveMouse(RowCentre(2));
    EXPECT_TRUE(WaitFor([&] { return SelectedRows() == std::vector<int>{2}; }, 3000));
    // A target that does not exist reads as an address.
    EXPECT_EQ(TextOf(InfoControl(IDC_PANEL2)), L"  网址 → ");
    EXPECT_EQ(TextOf(InfoControl(IDC_ARG_PANEL)), L"......");

    Xdotool(L"keydown ctrl");
    Settle();
    for (int row : {0, 1, 2}) {
        MoveMouse(RowCentre(row));
        Settle();
    }
    Xdotool(L"keyup ctrl");
    EXPECT_TRUE(WaitFor([&] { return SelectedRows() == std::vector<int>{0, 1, 2}; }, 3000));
    // Without Ctrl each move lets go of the first selected row and takes the
    // one under the mouse: the rows gathered go one by one.
    POINT centre = RowCentre(2);
    for (int step = 0; step < 4; ++step) {
        MoveMouse({centre.x + step, centre.y});
        Settle();
    }
    EXPECT_TRUE(WaitFor([&] { return SelectedRows() == std::vector<int>{2}; }, 3000));

    // Shift over a selection pops up the list menu at the mouse: one entry per
    // list, far shorter than the item menu. Without a selection, no menu.
    PostMessageW(FileList(), WM_KEYDOWN, VK_SHIFT, 1);
    HWND menu = WaitForVisibleWindow(L"#32768", program_->Id(), 3000);
    ASSERT_NE(menu, nullptr) << "no menu";
    RECT rect = WindowRect(menu);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_LE(std::abs(rect.left - cursor.x) + std::abs(rect.top - cursor.y), 2);
    EXPECT_LT(rect.bottom - rect.top, 4 * GetSystemMetrics(SM_CYMENU));
    PostMessageW(FileList(), WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(menu); }, 3000));

    MoveMouse({1, 1});
    Settle();
    SelectOnly({});
    PostMessageW(FileList(), WM_KEYDOWN, VK_SHIFT, 1);
    EXPECT_EQ(WaitForVisibleWindow(L"#32768", program_->Id(), 1000), nullptr);
}

class OrderTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        icon_ = Path(L"Images\\Icons\\a.ico");
        PutFile(icon_, "not really an icon");
        std::wstring big;
        for (int i = 1; i <= 300; ++i) {
            std::wstring name = L"项目" + std::to_wstring(i);
            big += name + L"=C:\\apps\\" + std::to_wstring(i) + L".exe\r\n";
            if (i % 2 == 0) big += L"A-" + name + L"=/n " + std::to_wstring(i) + L"\r\n";
        }
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n三项=三项\r\n其他=其他\r\n大=大\r\n");
        PutIni(
            L"TextFile\\常用_List.ini",
            L"[三项]\r\na=C:\\a.exe\r\nA-a=/a\r\nI-a=" + icon_ +
                L"\r\nb=C:\\b.exe\r\nc=C:\\c.exe\r\nI-c=C:\\没有.ico\r\n[其他]\r\nq=C:\\q.exe\r\n"
                L"[大]\r\n" +
                big);
    }
    std::vector<std::wstring> Keys(const std::wstring& section) {
        return TMyIni(Path(L"TextFile\\常用_List.ini")).ReadSection(section);
    }
    // Presses on a row and pulls it far enough to start a drag.
    void PressAndPull(int row) const {
        POINT start = RowCentre(row);
        MoveMouse(start);
        Settle();
        Xdotool(L"mousedown 1");
        Settle();
        MoveMouse({start.x + 8, start.y + 8});
        Settle();
    }
    void ReleaseOver(int row) const {
        POINT now, end = RowCentre(row);
        GetCursorPos(&now);
        MoveMouse({(now.x + end.x) / 2, (now.y + end.y) / 2});
        MoveMouse(end);
        Settle();
        Xdotool(L"mouseup 1");
    }
    void Drag(int from, int to) const {
        PressAndPull(from);
        ReleaseOver(to);
    }

    std::wstring icon_;
};

TEST_F(OrderTest, DraggingExchangesTwoRowsAndTheNextOpeningSavesTheOrder) {
    ASSERT_NE(Start(), nullptr);
    OpenFromSideBar(0);
    ASSERT_TRUE(WaitForRows(3));
    Drag(0, 0);
    Sleep(300);
    EXPECT_EQ(RowNames(), (Names{L"a", L"b", L"c"})) << "a row dropped on itself stays";

    Drag(0, 2);
    EXPECT_TRUE(WaitFor([&] { return RowNames() == Names{L"c", L"b", L"a"}; }, 3000));
    EXPECT_EQ(Keys(L"三项"), (Names{L"a", L"A-a", L"I-a", L"b", L"c", L"I-c"}))
        << "nothing is saved before another list opens";

    OpenFromSideBar(1);
    ASSERT_TRUE(WaitForRows(1));
    // Rewritten in the new order; the icon key of a missing icon file is gone.
    EXPECT_EQ(Keys(L"三项"), (Names{L"c", L"b", L"a", L"A-a", L"I-a"}));

    // A list opened during a drag ends it: the release exchanges no rows of
    // the list shown now.
    PressAndPull(0);
    OpenFromSideBar(0);
    ASSERT_TRUE(WaitForRows(3));
    ReleaseOver(2);
    Sleep(300);
    EXPECT_EQ(RowNames(), (Names{L"c", L"b", L"a"}));
}

TEST_F(OrderTest, AListOf300ItemsIsSavedWhole) {
    ASSERT_NE(Start(), nullptr);
    OpenFromSideBar(2);
    ASSERT_TRUE(WaitForRows(300));
    Drag(0, 1);
    EXPECT_TRUE(WaitFor([&] { return RowNames().front() == L"项目2"; }, 3000));
    OpenFromSideBar(1);
    ASSERT_TRUE(WaitForRows(1));

    Names keys = Keys(L"大");
    Names items, arguments;
    for (const std::wstring& key : keys)
        (key.starts_with(L"A-") ? arguments : items).push_back(key);
    ASSERT_EQ(items.size(), 300u);
    EXPECT_EQ(arguments.size(), 150u);
    EXPECT_EQ(items[0], L"项目2");
    EXPECT_EQ(items[1], L"项目1");
    EXPECT_EQ(items[299], L"项目300");
    EXPECT_EQ(TMyIni(Path(L"TextFile\\常用_List.ini")).ReadString(L"大", L"A-项目300"), L"/n 300");
}

// A shell file drop as the program receives it: a DROPFILES block in its own
// memory, posted to the list view as WM_DROPFILES. (Wine takes a fixed block
// as an HDROP; the program's DragFinish cannot free this one and ignores it.)
class DropTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n收集=收集\r\n");
        PutIni(L"TextFile\\常用_List.ini", L"[收集]\r\n");
        drops_ = Path(L"拖放\\");
        std::filesystem::create_directories(drops_ + L"资料");
        program_file_ = drops_ + L"工具.exe";
        ASSERT_TRUE(
            CopyFileW(BuildPath(WQ_LAUNCH_RECORDER_EXE).c_str(), program_file_.c_str(), FALSE));
    }

    void Drop(const std::vector<std::wstring>& paths) {
        drops_in_flight_.push_back(PostDrop(program_->Handle(), FileList(), paths));
    }
    Names Items() { return TMyIni(Path(L"TextFile\\常用_List.ini")).ReadSection(L"收集"); }

    std::wstring drops_;
    std::wstring program_file_;
    std::vector<std::unique_ptr<RemoteBuffer>> drops_in_flight_;
};

TEST_F(DropTest, ProgramsShortcutsWebShortcutsAndFoldersBecomeItems) {
    std::wstring link = drops_ + L"快捷 方式.lnk";
    ASSERT_TRUE(TWqLink().CreateShellLink(program_file_, L"/x \"y z\"", drops_, link, L"", 0));
    std::wstring url = drops_ + L"网站.url";
    PutFile(url, "[InternetShortcut]\r\nURL=https://example.com/\r\n");
    // A folder deeper than MAX_PATH arrives whole.
    std::wstring deep = drops_;
    while (deep.size() < 300) deep += L"很长的文件夹名称\\";
    std::filesystem::create_directories(L"\\\\?\\" + deep + L"深处");
    deep += L"深处";

    PutIni(L"TextFile\\Config.ini",
           L"[ZRFORM]\r\nMonitoring=0\r\nItems_Str=常用\r\nList=收集\r\n"
           L"LISTVIEW_STYLE=3\r\n");
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(WaitForRows(0));
    // A change of style registers the view as a drop target again.
    Command(IDM_MV_SMALLICON);
    Drop({program_file_, link, url, drops_ + L"资料", deep});
    ASSERT_TRUE(WaitFor([&] { return RowCount() == 5; }));
    std::vector<ShownRow> expected{
        {L"工具", program_file_, L"", L""},
        {L"快捷 方式", program_file_, L"/x \"y z\"", L""},
        {L"网站", L"https://example.com/", L"", L""},
        {L"资料", drops_ + L"资料", L"", L""},
        {L"深处", deep, L"", L""},
    };
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(Items(), (Names{L"工具", L"快捷 方式", L"A-快捷 方式", L"网站", L"资料", L"深处"}));
    TMyIni list(Path(L"TextFile\\常用_List.ini"));
    EXPECT_EQ(list.ReadString(L"收集", L"A-快捷 方式"), L"/x \"y z\"");
    EXPECT_EQ(list.ReadString(L"收集", L"深处"), deep);
}

TEST_F(DropTest, AShortcutToAMissingTargetOrARefusedWriteStopsTheDrop) {
    std::wstring gone = drops_ + L"不在.exe";
    ASSERT_TRUE(CopyFileW(program_file_.c_str(), gone.c_str(), FALSE));
    std::wstring broken = drops_ + L"坏的.lnk";
    ASSERT_TRUE(TWqLink().CreateShellLink(gone, L"", drops_, broken, L"", 0));
    ASSERT_TRUE(DeleteFileW(gone.c_str()));
    std::wstring other = drops_ + L"另一个.exe";
    ASSERT_TRUE(CopyFileW(program_file_.c_str(), other.c_str(), FALSE));

    PutIni(L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\nItems_Str=常用\r\nList=收集\r\n");
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(WaitForRows(0));
    Drop({program_file_, broken, other});
    HWND box = WaitForVisibleWindow(L"#32770", program_->Id());
    ASSERT_NE(box, nullptr) << "no message";
    EXPECT_EQ(TextOf(box), L"警告");
    auto texts = StaticTexts(box);
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        L"快捷方式读取错误或者失败,您可以尝试从绝对路径添加."),
              texts.end());
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }));
    EXPECT_EQ(RowNames(), Names{L"工具"});
    EXPECT_EQ(Items(), Names{L"工具"});

    // A list file that refuses the write: the error is shown, nothing is
    // added, and later drops are taken again.
    std::wstring listFile = Path(L"TextFile\\常用_List.ini");
    ASSERT_TRUE(SetFileAttributesW(listFile.c_str(), FILE_ATTRIBUTE_READONLY));
    Drop({other});
    box = WaitForVisibleWindow(L"#32770", program_->Id());
    // Writable again before anything can end the test, so the folder can go.
    ASSERT_TRUE(SetFileAttributesW(listFile.c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_NE(box, nullptr) << "the refused write was not shown";
    // The box may be seen before it has its caption and text.
    EXPECT_TRUE(WaitFor([&] { return TextOf(box) == L"Wq-Lunquo"; }));
    texts = StaticTexts(box);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::wstring& text) {
        return EqualsNoCase(text, L"Unable to write to " + listFile);
    })) << WideToUtf8(texts.empty() ? L"(no text)" : texts.back());
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }));
    EXPECT_EQ(RowNames(), Names{L"工具"});

    Drop({other});
    EXPECT_TRUE(WaitFor([&] { return RowNames() == Names{L"工具", L"另一个"}; }));
    EXPECT_EQ(Items(), (Names{L"工具", L"另一个"}));
}

TEST_F(DropTest, NothingHappensWithoutAnOpenList) {
    ASSERT_NE(Start(), nullptr);
    Drop({program_file_, drops_ + L"资料"});
    Sleep(1000);
    EXPECT_EQ(RowCount(), 0);
    EXPECT_TRUE(Items().empty());
}

// While one list loads, a tab click waits; the view ends with the rows of the
// list asked for last and none of the other.
TEST_F(MainWindowTest, ALoadAskedForDuringAnotherShowsOnlyTheLastList) {
    std::wstring big;
    for (int i = 0; i < 4000; ++i)
        big += L"大" + std::to_wstring(i) + L"=C:\\x\\" + std::to_wstring(i) + L".exe\r\n";
    PutIni(L"TextFile\\Lists.ini",
           L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n大=大\r\n小=小\r\n");
    PutIni(L"TextFile\\常用_List.ini",
           L"[大]\r\n" + big + L"[小]\r\ns1=C:\\s1.exe\r\ns2=C:\\s2.exe\r\n");
    ASSERT_NE(Start(), nullptr);
    OpenFromSideBar(1);
    ASSERT_TRUE(WaitForRows(2));
    OpenFromSideBar(0);
    ASSERT_TRUE(WaitForRows(4000));
    ASSERT_EQ(Tabs(), (Names{L"小", L"大"}));

    OpenFromSideBar(0);  // loads 大 again
    EXPECT_FALSE(IsWindowEnabled(SideBar())) << "the side bar rests while a list loads";
    ClickTab(0);  // 小, asked for while 大 loads
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(SideBar()) && RowCount() == 2; }));
    Sleep(500);
    EXPECT_EQ(RowNames(), (Names{L"s1", L"s2"}));
}

}  // namespace
}  // namespace wq
