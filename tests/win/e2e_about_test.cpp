// End to end: the about box, opened by the 关于 command and by program
// information on the program itself; its size and place, the owner it
// disables, how it closes, its home mark with and without a server (a
// recorder stands in for the browser as the handler of http addresses), and
// a press elsewhere that moves it.
#include <gtest/gtest.h>

#include "browser_recorder.h"
#include "main_window_fixture.h"

namespace wq {
namespace {

constexpr SIZE kPicture{293, 281};
constexpr RECT kCloseArea{258, 8, 274, 24};
constexpr RECT kWebArea{22, 46, 63, 87};
constexpr DWORD kNothingMs = 2000;

class AboutTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n工具=工具\r\n");
        PutIni(L"TextFile\\常用_List.ini", L"[工具]\r\n本程序=" + Path(L"Zr_Start.exe") + L"\r\n");
    }
    void StartWith(const std::wstring& config) {
        PutIni(L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\n" + config);
        ASSERT_NE(Start(), nullptr);
    }
    // The box takes the keyboard only from the foreground process.
    HWND OpenBox() const {
        EXPECT_TRUE(FocusByClick());
        Command(IDM_ABOUT);
        return WaitForVisibleWindow(L"TAboutForm", program_->Id());
    }
    // Esc as a user's key: into the system's input, to the window that has
    // the keyboard (X's focus may stay with Wine's tray window, so not by X).
    static void PressEscape() {
        INPUT keys[2] = {};
        for (INPUT& key : keys) {
            key.type = INPUT_KEYBOARD;
            key.ki.wVk = VK_ESCAPE;
        }
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
    }
    // Gone for good: destroyed, not only hidden.
    static bool Gone(HWND box) {
        return WaitFor([&] { return !IsWindow(box); });
    }
    int Scaled(int pixels) const {
        return MulDiv(pixels, static_cast<int>(GetDpiForWindow(main_)), 96);
    }
    // A click as the window gets it, at the centre of an area of the picture.
    void ClickAt(HWND box, const RECT& area) const {
        LPARAM at =
            MAKELPARAM(Scaled((area.left + area.right) / 2), Scaled((area.top + area.bottom) / 2));
        PostMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(box, WM_LBUTTONUP, 0, at);
    }
};

TEST_F(AboutTest, TheCommandShowsThePictureCentredAndModalAndTheCloseMarkFreesIt) {
    StartWith(L"");
    HWND box = OpenBox();
    ASSERT_NE(box, nullptr);

    EXPECT_TRUE(GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(GetWindowLongPtrW(box, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
    EXPECT_EQ(GetWindow(box, GW_OWNER), main_);
    RECT rect = WindowRect(box);
    EXPECT_EQ(rect.right - rect.left, Scaled(kPicture.cx));
    EXPECT_EQ(rect.bottom - rect.top, Scaled(kPicture.cy));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(main_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    EXPECT_NEAR(rect.left + rect.right, monitor.rcWork.left + monitor.rcWork.right, 1);
    EXPECT_NEAR(rect.top + rect.bottom, monitor.rcWork.top + monitor.rcWork.bottom, 1);
    EXPECT_FALSE(IsWindowEnabled(main_));

    ClickAt(box, kCloseArea);
    EXPECT_TRUE(Gone(box));
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(main_); }));
    Exit();
}

TEST_F(AboutTest, EscClosesItAndEachOpeningIsANewWindow) {
    StartWith(L"");
    HWND first = OpenBox();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == first; }));
    PressEscape();
    EXPECT_TRUE(Gone(first));

    HWND second = OpenBox();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(TopLevelWindows(L"TAboutForm", program_->Id()).size(), 1u);
    PostMessageW(second, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Gone(second));
    Exit();
}

TEST_F(AboutTest, ProgramInformationOnTheProgramItselfShowsTheBox) {
    StartWith(L"Items_Str=常用\r\nList=工具\r\n");
    ASSERT_TRUE(WaitForRows(1));
    SelectOnly({0});
    Command(IDM_FILE_INFO);

    HWND box = WaitForVisibleWindow(L"TAboutForm", program_->Id());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WaitForVisibleWindow(L"#32770", program_->Id(), kNothingMs), nullptr);
    ClickAt(box, kCloseArea);
    EXPECT_TRUE(Gone(box));
    Exit();
}

TEST_F(AboutTest, TheHomeMarkOpensTheServersHomePageOrSaysThatNoneIsSet) {
    BrowserRecorder browser(Path(L""));
    ASSERT_TRUE(browser.Install());
    struct Case {
        const wchar_t* config;
        const wchar_t* page;  // nullptr: nothing opens, a message says why
    } cases[] = {
        {L"", nullptr},
        {L"WebServer=ftp://wq.example\r\n", nullptr},
        {L"WebServer=http://127.0.0.1:1/\r\n", L"http://127.0.0.1:1/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.config));
        browser.Forget();
        StartWith(c.config);
        HWND box = OpenBox();
        ASSERT_NE(box, nullptr);
        ClickAt(box, kWebArea);
        if (c.page) {
            ASSERT_TRUE(WaitFor([&] { return browser.Started(); }));
            std::wstring recorded = browser.Recorded();
            EXPECT_NE(recorded.find(c.page), std::wstring::npos) << WideToUtf8(recorded);
        } else {
            HWND message = WaitForVisibleWindow(L"#32770", program_->Id());
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(GetWindow(message, GW_OWNER), box);
            PostMessageW(message, WM_COMMAND, IDOK, 0);
            EXPECT_TRUE(Gone(message));
            EXPECT_FALSE(browser.Started());
        }
        // The box stays open until it is closed.
        EXPECT_TRUE(IsWindowVisible(box));
        ClickAt(box, kCloseArea);
        EXPECT_TRUE(Gone(box));
        Exit();
    }
}

TEST_F(AboutTest, APressOutsideTheMarksMovesTheBox) {
    StartWith(L"");
    HWND box = OpenBox();
    ASSERT_NE(box, nullptr);
    RECT before = WindowRect(box);
    POINT grip{before.left + Scaled(150), before.top + Scaled(200)};
    Xdotool(L"mousemove " + std::to_wstring(grip.x) + L" " + std::to_wstring(grip.y) +
            L" mousedown 1 mousemove_relative -- 40 30 sleep 0.3 mousemove_relative -- 20 10"
            L" sleep 0.3 mouseup 1");
    EXPECT_TRUE(WaitFor([&] {
        RECT now = WindowRect(box);
        return now.left == before.left + 60 && now.top == before.top + 40;
    }));
    EXPECT_TRUE(IsWindowVisible(box));
    PostMessageW(box, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Gone(box));
    Exit();
}

}  // namespace
}  // namespace wq
