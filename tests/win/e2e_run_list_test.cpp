// End to end: the run-list pop-up, shown by its hotkey (pressed with
// xdotool). Its slots after launches from the main window, starting a slot
// by click and by keyboard, closing by itself and on Esc, and the hotkey
// pressed while it is shown.
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "ui/run_list_form_ids.h"

namespace wq {
namespace {

using Texts = std::vector<std::wstring>;

constexpr wchar_t kHotKey[] = L"Ctrl+Alt+R";
constexpr wchar_t kHotKeyKeys[] = L"key ctrl+alt+r";

std::wstring Quoted(const std::wstring& text) {
    return L"\"" + text + L"\"";
}

// A list of seven items that start the recorder, each writing its own file,
// and a web item whose browser is a probe that records how it was started;
// both programs' paths hold a blank.
class RunListTest : public MainWindowTest {
  protected:
    static constexpr int kItems = 7;
    static constexpr wchar_t kAddress[] = L"https://example.org/a b";

    void SetUp() override {
        MainWindowTest::SetUp();
        recorder_ = Path(L"记录 器.exe");
        ASSERT_TRUE(CopyFileW(BuildPath(WQ_LAUNCH_RECORDER_EXE).c_str(), recorder_.c_str(), FALSE));
        browser_ = Path(L"浏览 器.exe");
        ASSERT_TRUE(CopyFileW(BuildPath(WQ_LAUNCH_PROBE_EXE).c_str(), browser_.c_str(), FALSE));
        // The program's environment, and so the probe's.
        SetEnvironmentVariableW(L"WQ_PROBE_OUT", BrowserOut().c_str());
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n工具=工具\r\n");
        std::wstring items = L"[工具]\r\n";
        for (int n = 1; n <= kItems; ++n)
            items +=
                Name(n) + L"=" + recorder_ + L"\r\nA-" + Name(n) + L"=" + Quoted(Out(n)) + L"\r\n";
        items += L"网页=" + std::wstring(kAddress) + L"\r\n";
        PutIni(L"TextFile\\常用_List.ini", items);
        PutIni(L"TextFile\\Config.ini",
               L"[ZRFORM]\r\nMonitoring=0\r\nItems_Str=常用\r\nList=工具\r\nHideForm=0\r\nRunWeb=" +
                   browser_ + L"\r\n[HOTKEY]\r\nRUNLIST=" + kHotKey + L"\r\n");
        ASSERT_NE(Start(), nullptr);
        ASSERT_TRUE(WaitForRows(kItems + 1));
    }

    static std::wstring Name(int n) { return L"项" + std::to_wstring(n); }
    std::wstring Out(int n) const { return Path(L"启动" + std::to_wstring(n) + L".txt"); }
    // What the main window remembers for item n, and what the pop-up shows.
    std::wstring CommandLine(int n) const { return recorder_ + L" " + Quoted(Out(n)); }
    bool Launched(int n) const { return WaitForText(Out(n)); }
    // The command line the recorder of item n was started with.
    std::wstring Recorded(int n) const {
        std::string bytes = GetFile(Out(n));
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()),
                            bytes.size() / sizeof(wchar_t));
    }
    std::wstring BrowserOut() const { return Path(L"浏览.txt"); }
    // The probe's lines: its folder, its command line, then each argument.
    std::vector<std::wstring> BrowserStart() const {
        std::string bytes = GetFile(BrowserOut());
        std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()),
                          bytes.size() / sizeof(wchar_t));
        std::vector<std::wstring> lines;
        for (size_t start = 0, end; (end = text.find(L'\n', start)) != std::wstring::npos;
             start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
    // 执行 on item n in the main window.
    void LaunchFromMainWindow(int n) {
        SelectOnly({n - 1});
        Command(IDM_RUN_ITEM);
        ASSERT_TRUE(Launched(n));
    }

    // X gives the keys to the focused window: the main window's, focused by a
    // click into its list view, which also hands them on to the pop-up once shown.
    void PressHotKey() const {
        RECT window = WindowRect(main_);
        Xdotool(L"mousemove " + std::to_wstring(window.left + 300) + L" " +
                std::to_wstring(window.top + 300) + L" click 1");
        Settle();
        Xdotool(kHotKeyKeys);
    }
    HWND ShowPopUp() {
        PressHotKey();
        popUp_ = WaitForVisibleWindow(L"TRunListForm", program_->Id(), 5000);
        shownAt_ = GetTickCount();
        EXPECT_NE(popUp_, nullptr) << "no pop-up";
        // It takes the keyboard.
        EXPECT_TRUE(WaitFor([&] { return popUp_ && GetForegroundWindow() == popUp_; }, 3000));
        Settle();
        return popUp_;
    }
    bool WaitForHidden(DWORD timeoutMs = 3000) const {
        return WaitFor([&] { return !IsWindowVisible(popUp_); }, timeoutMs);
    }

    HWND Slot(int slot) const { return GetDlgItem(popUp_, IDC_RUN_LIST_IMAGE1 + slot); }
    Texts Hints() const {
        Texts hints;
        for (int slot = 0; slot < 6; ++slot) hints.push_back(TextOf(Slot(slot)));
        return hints;
    }
    std::wstring NameLine() const { return TextOf(GetDlgItem(popUp_, IDC_APP_NAME_LAB)); }
    bool NameLineIs(const std::wstring& text) const {
        return WaitFor([&] { return NameLine() == text; }, 3000);
    }
    POINT SlotCentre(int slot) const {
        RECT rect = WindowRect(Slot(slot));
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // Settled between the move and the click: a busy Wine can take the
    // click before it has seen the mouse arrive over the slot.
    void ClickSlot(int slot) const {
        MoveMouse(SlotCentre(slot));
        Settle();
        Xdotool(L"click 1");
    }

    std::string RunRecords() const {
        std::string records;
        std::error_code ignored;
        for (const auto& entry :
             std::filesystem::directory_iterator(Path(L"TextFile\\Run_Record\\"), ignored))
            records += GetFile(entry.path().wstring());
        return records;
    }

    std::wstring recorder_;
    std::wstring browser_;
    HWND popUp_ = nullptr;
    DWORD shownAt_ = 0;
};

// Seven launches: the first five fill slots 0 to 4, each later one enters at
// slot 0. A click on a slot starts its command line, target quoted, without
// a run record, and hides the pop-up. The background drags it.
TEST_F(RunListTest, ShowsTheSixRecentRunsAndAClickStartsOne) {
    for (int n = 1; n <= kItems; ++n) LaunchFromMainWindow(n);
    ASSERT_NE(ShowPopUp(), nullptr);
    EXPECT_EQ(Hints(), (Texts{CommandLine(7), CommandLine(6), CommandLine(1), CommandLine(2),
                              CommandLine(3), CommandLine(4)}));
    // Centred on the work area, 318 by 97 at 96 DPI.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT window = WindowRect(popUp_);
    EXPECT_EQ(window.right - window.left, 318);
    EXPECT_EQ(window.bottom - window.top, 97);
    EXPECT_LE(std::abs((window.left + window.right) - (work.left + work.right)), 1);
    EXPECT_LE(std::abs((window.top + window.bottom) - (work.top + work.bottom)), 1);
    EXPECT_TRUE(GetWindowLongPtrW(popUp_, GWL_EXSTYLE) & WS_EX_TOPMOST);

    // The name line names the slot under the mouse, and nothing once it left.
    EXPECT_EQ(NameLine(), L"");
    MoveMouse(SlotCentre(1));
    EXPECT_TRUE(NameLineIs(CommandLine(6)));
    MoveMouse({window.left + 4, window.bottom - 4});
    EXPECT_TRUE(NameLineIs(L""));

    std::string records = RunRecords();
    ASSERT_TRUE(DeleteFileW(Out(6).c_str()));
    ClickSlot(1);
    ASSERT_TRUE(Launched(6));
    EXPECT_EQ(Recorded(6), Quoted(recorder_) + L" " + Quoted(Out(6)));
    EXPECT_TRUE(WaitForHidden());
    EXPECT_EQ(RunRecords(), records) << "a start from the pop-up writes no run record";

    // The slots stay as they were.
    ASSERT_NE(ShowPopUp(), nullptr);
    EXPECT_EQ(TextOf(Slot(0)), CommandLine(7));
    EXPECT_EQ(TextOf(Slot(5)), CommandLine(4));

    // The background drags the window.
    POINT grip{window.left + 4, window.bottom - 4};
    DragFrom(grip);
    EXPECT_TRUE(WaitFor([&] { return WindowRect(popUp_).left == window.left + 40; }, 3000));
    EXPECT_EQ(WindowRect(popUp_).top, window.top + 40);
    EXPECT_TRUE(IsWindowVisible(popUp_));
}

// With nothing launched yet: six empty slots; the pop-up goes by itself
// about five seconds after it was shown, and at once when an empty slot is
// clicked.
TEST_F(RunListTest, ClosesAfterFiveSecondsAndAnEmptySlotOnlyCloses) {
    ASSERT_NE(ShowPopUp(), nullptr);
    EXPECT_EQ(Hints(), Texts(6));
    EXPECT_TRUE(WaitForHidden(10000));
    DWORD lasted = GetTickCount() - shownAt_;
    EXPECT_GE(lasted, 4500u);
    EXPECT_LE(lasted, 6500u);

    ASSERT_NE(ShowPopUp(), nullptr);
    ClickSlot(2);
    EXPECT_TRUE(WaitForHidden(1500));
    EXPECT_TRUE(program_->Running());
}

// Left, Right and Tab choose a slot and name it; Enter starts it; Esc closes.
TEST_F(RunListTest, TheKeyboardChoosesStartsAndCloses) {
    LaunchFromMainWindow(1);
    LaunchFromMainWindow(2);
    ASSERT_NE(ShowPopUp(), nullptr);
    Xdotool(L"key Right");
    EXPECT_TRUE(NameLineIs(CommandLine(1)));
    // Round the row to slot 4, which is empty.
    Xdotool(L"key Left Left");
    EXPECT_TRUE(NameLineIs(L""));
    Xdotool(L"key Tab Tab shift+Tab Tab Tab");
    EXPECT_TRUE(NameLineIs(CommandLine(2)));

    ASSERT_TRUE(DeleteFileW(Out(2).c_str()));
    Xdotool(L"key Return");
    ASSERT_TRUE(Launched(2));
    EXPECT_EQ(Recorded(2), Quoted(recorder_) + L" " + Quoted(Out(2)));
    EXPECT_TRUE(WaitForHidden());

    ASSERT_NE(ShowPopUp(), nullptr);
    Xdotool(L"key Escape");
    EXPECT_TRUE(WaitForHidden(1500));
}

// Pressed again while the pop-up is shown, the hotkey brings it to the front
// only: the slots are not refilled and the five seconds go on.
TEST_F(RunListTest, TheHotKeyAgainOnlyBringsItForward) {
    LaunchFromMainWindow(1);
    ASSERT_NE(ShowPopUp(), nullptr);
    EXPECT_EQ(Hints(), (Texts{CommandLine(1), L"", L"", L"", L"", L""}));
    LaunchFromMainWindow(2);
    Sleep(2500 - std::min<DWORD>(2500, GetTickCount() - shownAt_));
    ASSERT_TRUE(IsWindowVisible(popUp_)) << "gone before the second press";

    PressHotKey();
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == popUp_; }, 3000));
    EXPECT_TRUE(IsWindowVisible(popUp_));
    EXPECT_EQ(TextOf(Slot(1)), L"") << "refilled";
    // Restarted at the second press, the five seconds would end two and a
    // half seconds later than this.
    EXPECT_TRUE(WaitForHidden(5000));
    EXPECT_LE(GetTickCount() - shownAt_, 6500u);

    ASSERT_NE(ShowPopUp(), nullptr);
    EXPECT_EQ(TextOf(Slot(1)), CommandLine(2));
}

// A web item is shown by its browser's icon, with the browser and the
// address as its name; a click starts the browser with the address as one
// argument.
TEST_F(RunListTest, AWebItemStartsItsBrowserWithTheAddress) {
    SelectOnly({kItems});
    Command(IDM_RUN_ITEM);
    ASSERT_TRUE(WaitForText(BrowserOut()));
    ASSERT_TRUE(DeleteFileW(BrowserOut().c_str()));

    ASSERT_NE(ShowPopUp(), nullptr);
    EXPECT_EQ(TextOf(Slot(0)), browser_ + L" " + kAddress);
    ClickSlot(0);
    ASSERT_TRUE(WaitForText(BrowserOut()));
    std::vector<std::wstring> start = BrowserStart();
    ASSERT_EQ(start.size(), 4u);
    EXPECT_EQ(start[1], Quoted(browser_) + L" " + Quoted(kAddress));
    EXPECT_EQ(start[3], kAddress);
    EXPECT_TRUE(WaitForHidden());
}

}  // namespace
}  // namespace wq
