// End to end: how the main window is shown and hidden (close button, tray
// icon, 隐藏/显示, hotkeys, the buoy module through the program's exports),
// the 查看 options, the roll-up button, ZrClear.exe and the end of a session.
#include <gtest/gtest.h>

#include <functional>

#include "main_window_fixture.h"

namespace wq {
namespace {

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A plain visible window of the test's own, brought to the front.
class ForegroundStandIn {
  public:
    ForegroundStandIn() {
        window_ = CreateWindowExW(0, L"Static", L"stand-in", WS_POPUP | WS_VISIBLE | WS_BORDER, 600,
                                  100, 200, 150, nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(window_);
    }
    ~ForegroundStandIn() { DestroyWindow(window_); }
    // Wine reads the keys that X gives this window while its thread takes messages.
    bool PumpUntil(const std::function<bool()>& done) const {
        return WaitFor([&] {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
            return done();
        });
    }
    ForegroundStandIn(const ForegroundStandIn&) = delete;
    ForegroundStandIn& operator=(const ForegroundStandIn&) = delete;
    HWND Handle() const { return window_; }

  private:
    HWND window_;
};

class ShowHideTest : public MainWindowTest {
  protected:
    bool Shown() const { return IsWindowVisible(main_); }
    bool WaitShown(bool shown) const {
        return WaitFor([&] { return Shown() == shown; }, 5000);
    }
    void TrayMouse(UINT message) const { PostMessageW(main_, WM_ZR_TRAY_ICON, 1, message); }
    // Shows the list 工具 with one item, 记录.exe, that records its start;
    // `hotkeys` are the lines of [HOTKEY].
    void StartWithRecorder(const std::wstring& hotkeys) {
        std::wstring recorder = Path(L"记录.exe");
        ASSERT_TRUE(CopyFileW(BuildPath(WQ_LAUNCH_RECORDER_EXE).c_str(), recorder.c_str(), FALSE));
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n工具=工具\r\n");
        PutIni(L"TextFile\\常用_List.ini", L"[工具]\r\n记录=" + recorder + L"\r\n");
        PutIni(
            L"TextFile\\Config.ini",
            L"[ZRFORM]\r\nMonitoring=0\r\nItems_Str=常用\r\nList=工具\r\n[HOTKEY]\r\n" + hotkeys);
        ASSERT_NE(Start(), nullptr);
    }
};

TEST_F(ShowHideTest, ClosingHidesAndTheTrayIconShowsAgain) {
    ASSERT_NE(Start(), nullptr);
    PostMessageW(main_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitShown(false));
    EXPECT_TRUE(program_->Running());

    TrayMouse(WM_LBUTTONDOWN);
    EXPECT_TRUE(WaitShown(true));
    // A double click sends one button-down and one double-click: it counts once.
    TrayMouse(WM_LBUTTONDOWN);
    TrayMouse(WM_LBUTTONUP);
    TrayMouse(WM_LBUTTONDBLCLK);
    TrayMouse(WM_LBUTTONUP);
    EXPECT_TRUE(WaitShown(false));
    Sleep(300);
    EXPECT_FALSE(Shown());

    // 隐藏/显示 three times from shown leaves the window hidden. Each waits for
    // the one before: the window manager answers a show after it has happened.
    TrayMouse(WM_LBUTTONDOWN);
    ASSERT_TRUE(WaitShown(true));
    for (bool shown : {false, true, false}) {
        Command(IDM_HIDE_OR_SHOW);
        EXPECT_TRUE(WaitShown(shown));
    }
    Sleep(300);
    EXPECT_FALSE(Shown());
}

TEST_F(ShowHideTest, TheEndOfTheSessionIsNeverVetoedAndSaves) {
    PutIni(L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\nSelfWH=1\r\n");
    ASSERT_NE(Start(), nullptr);
    SetWindowPos(main_, nullptr, 0, 0, 700, 480, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(main_, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    EXPECT_EQ(answer, 1u);
    SendMessageTimeoutW(main_, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    EXPECT_EQ(program_->WaitForExit(), 0u);
    TMyIni config(Path(L"TextFile\\Config.ini"));
    EXPECT_EQ(config.ReadInteger(L"ZRFORM", L"SelfW", 0), 700);
    EXPECT_EQ(config.ReadInteger(L"ZRFORM", L"SelfH", 0), 480);
}

TEST_F(ShowHideTest, HotkeysShowHideAndOpenTheInfoBarPath) {
    std::wstring recorder = Path(L"记录.exe");
    StartWithRecorder(L"QSHOTKEY=Shift+Ctrl+K\r\nRUNHOTKEY=Shift+Ctrl+J\r\n");
    ASSERT_TRUE(WaitForRows(1));

    // With no window manager, X gives a key to the window under the pointer:
    // over the main window, Wine reads it as the keyboard.
    RECT window = WindowRect(main_);
    std::wstring overMain = L"mousemove " + std::to_wstring(window.left + 200) + L" " +
                            std::to_wstring(window.top + 300);
    // The info bar is empty: the run hotkey does nothing.
    Xdotool(overMain + L" key shift+ctrl+j");
    Sleep(800);
    EXPECT_FALSE(Exists(Path(L"recorder_started.txt")));

    SelectOnly({0});
    EXPECT_TRUE(WaitFor([&] { return TextOf(InfoControl(IDC_PATH_EDIT)) == recorder; }));
    Xdotool(overMain + L" key shift+ctrl+j");
    EXPECT_TRUE(WaitFor([&] { return Exists(Path(L"recorder_started.txt")); }));

    Xdotool(overMain + L" key shift+ctrl+k");
    EXPECT_TRUE(WaitShown(false));
    // Hidden, the program has no window for a key to land on: the user presses
    // the hotkey in another program. Wine sees keys only on its own windows, so
    // that program is a window of the test's.
    ForegroundStandIn other;
    RECT area = WindowRect(other.Handle());
    Xdotool(L"mousemove " + std::to_wstring(area.left + 50) + L" " +
            std::to_wstring(area.top + 50) + L" click 1 key shift+ctrl+k");
    EXPECT_TRUE(other.PumpUntil([&] { return Shown(); }));
}

// The settings dialog is modal, yet the hotkeys still reach the main window.
TEST_F(ShowHideTest, AHotkeyIsHandledWhileTheSettingsDialogIsOpen) {
    std::wstring recorder = Path(L"记录.exe");
    StartWithRecorder(L"RUNHOTKEY=Shift+Ctrl+J\r\n");
    ASSERT_TRUE(WaitForRows(1));
    SelectOnly({0});
    ASSERT_TRUE(WaitFor([&] { return TextOf(InfoControl(IDC_PATH_EDIT)) == recorder; }));

    Command(IDM_SETTINGS);
    HWND settings = WaitForVisibleWindow(L"TSettingForm", program_->Id());
    ASSERT_NE(settings, nullptr);
    // A click on the page's empty part gives the dialog the keyboard first.
    RECT area = WindowRect(settings);
    Xdotool(L"mousemove " + std::to_wstring(area.left + 300) + L" " +
            std::to_wstring(area.top + 250) + L" click 1");
    Settle();
    Xdotool(L"key shift+ctrl+j");
    EXPECT_TRUE(WaitFor([&] { return Exists(Path(L"recorder_started.txt")); }));
    EXPECT_TRUE(IsWindowVisible(settings));
    PostMessageW(settings, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(settings); }));
}

// The buoy module calls back through the program's exports: a click on the
// buoy is FormHideShow, a second start of the program wakes it to ZrMainShow.
TEST_F(ShowHideTest, TheBuoyShowsAndHidesThroughTheExports) {
    std::filesystem::create_directories(Path(L"FWDLL"));
    ASSERT_TRUE(CopyFileW(BuildPath(WQ_BUOY_DLL).c_str(), Path(L"FWDLL\\Buoy.dll").c_str(), FALSE));
    PutIni(L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\nBuoyDllPath=Buoy.dll\r\n");
    ASSERT_NE(Start(), nullptr);
    HWND buoy = WaitForVisibleWindow(L"TZR_BuoyForm", program_->Id());
    ASSERT_NE(buoy, nullptr) << "the buoy module was not loaded";

    PostMessageW(buoy, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(buoy, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(WaitShown(false));

    Process second(Path(L"Zr_Start.exe"), folder_);
    EXPECT_EQ(second.WaitForExit(), 0u);
    EXPECT_TRUE(WaitShown(true));
    EXPECT_EQ(TopLevelWindows(L"TZr_Form", program_->Id()).size(), 1u);
}

class ViewOptionsTest : public MainWindowTest {
  protected:
    LONG_PTR ListStyle() const { return GetWindowLongPtrW(FileList(), GWL_STYLE); }
    TMyIni Config() const { return TMyIni(Path(L"TextFile\\Config.ini")); }
    // The key is written right after the view changes.
    bool Stored(const wchar_t* key, int value) const {
        return WaitFor([&] { return Config().ReadInteger(L"ZRFORM", key, -1) == value; }, 3000);
    }
};

TEST_F(ViewOptionsTest, StylesAndArrangementApplyAndAreStoredAtOnce) {
    ASSERT_NE(Start(), nullptr);
    Command(IDM_MV_REPORT);
    ASSERT_TRUE(WaitFor([&] { return (ListStyle() & LVS_TYPEMASK) == LVS_REPORT; }));
    EXPECT_TRUE(ListStyle() & LVS_NOCOLUMNHEADER);
    int widths[] = {120, 260, 100, 260};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(SendMessageW(FileList(), LVM_GETCOLUMNWIDTH, column, 0), widths[column]);
    EXPECT_TRUE(Stored(L"LISTVIEW_STYLE", 3));

    Command(IDM_MV_SMALLICON);
    ASSERT_TRUE(WaitFor([&] { return (ListStyle() & LVS_TYPEMASK) == LVS_SMALLICON; }));
    EXPECT_TRUE(Stored(L"LISTVIEW_STYLE", 1));
    Command(IDM_MV_IALEFT);
    ASSERT_TRUE(WaitFor([&] { return (ListStyle() & LVS_ALIGNMASK) == LVS_ALIGNLEFT; }));
    EXPECT_TRUE(Stored(L"LISTVIEW_ARRANGEMENT", 0));
    Command(IDM_MV_ICON);
    ASSERT_TRUE(WaitFor([&] { return (ListStyle() & LVS_TYPEMASK) == LVS_ICON; }));
    EXPECT_TRUE(Stored(L"LISTVIEW_STYLE", 0));

    // A forced end keeps what was chosen.
    TerminateProcess(program_->Handle(), 1);
    program_->WaitForExit();
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(ListStyle() & LVS_TYPEMASK, LVS_ICON);
    EXPECT_EQ(ListStyle() & LVS_ALIGNMASK, LVS_ALIGNLEFT);
}

TEST_F(ViewOptionsTest, WindowPartsHideAndShowAndAreStoredAtOnce) {
    struct Part {
        UINT command;
        std::vector<int> controls;
        const wchar_t* key;
    } parts[] = {
        {IDM_MV_BAR, {IDC_BUTTONS_BAR, IDC_SPLITTER}, L"SHOW_LISTBAR"},
        {IDM_MV_TOOLBAR, {IDC_TOOL_BAR}, L"SHOW_TOOLBAR"},
        {IDM_MV_FASTBAR, {IDC_HEADER}, L"SHOW_FASTBAR"},
        {IDM_MV_SEARCHBAR, {IDC_SEARCH_PANEL}, L"SHOW_SEARCHBAR"},
        {IDM_MV_INFOBAR, {IDC_INFO_BAR}, L"SHOW_INFOBAR"},
    };
    ASSERT_NE(Start(), nullptr);
    RECT list = WindowRect(FileList());
    for (const Part& part : parts) {
        SCOPED_TRACE(WideToUtf8(part.key));
        Command(part.command);
        for (int id : part.controls)
            EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(Control(id)); }));
        EXPECT_TRUE(Stored(part.key, 0));
    }
    // The list view takes the room of every hidden part.
    RECT grown = WindowRect(FileList());
    EXPECT_LT(grown.left, list.left);
    EXPECT_LT(grown.top, list.top);
    EXPECT_GT(grown.bottom, list.bottom);

    // The two are placed one after the other: both are waited for.
    Command(IDM_MV_BAR);
    ASSERT_TRUE(WaitFor(
        [&] { return IsWindowVisible(SideBar()) && IsWindowVisible(Control(IDC_SPLITTER)); }));
    // The splitter sits directly right of the side bar.
    EXPECT_EQ(WindowRect(Control(IDC_SPLITTER)).left, WindowRect(SideBar()).right);
    EXPECT_TRUE(Stored(L"SHOW_LISTBAR", 1));

    Exit();
    ASSERT_NE(Start(), nullptr);
    EXPECT_TRUE(IsWindowVisible(SideBar()));
    EXPECT_FALSE(IsWindowVisible(Control(IDC_TOOL_BAR)));
    EXPECT_FALSE(IsWindowVisible(Control(IDC_INFO_BAR)));
}

// The caption's quick buttons are drawn by the program: a click at their place.
TEST_F(ViewOptionsTest, RolledUpAtExitTheRolledDownSizeIsSaved) {
    PutIni(L"TextFile\\Config.ini",
           L"[ZRFORM]\r\nMonitoring=0\r\nSelfWH=1\r\nSelfW=700\r\nSelfH=500\r\n");
    ASSERT_NE(Start(), nullptr);
    RECT window = WindowRect(main_);
    ASSERT_EQ(window.bottom - window.top, 500);
    // From the right: close, maximise, minimise, roll up, each 40 wide, caption 30 high.
    POINT rollUp{window.right - 1 - 3 * 40 - 20, window.top + 1 + 15};
    MoveMouse(rollUp);
    Settle();
    Xdotool(L"click 1");
    EXPECT_TRUE(WaitFor([&] {
        RECT r = WindowRect(main_);
        return r.bottom - r.top == 32;
    }));
    Exit();
    TMyIni config(Path(L"TextFile\\Config.ini"));
    EXPECT_EQ(config.ReadInteger(L"ZRFORM", L"SelfH", 0), 500);
    EXPECT_EQ(config.ReadInteger(L"ZRFORM", L"SelfW", 0), 700);
}

TEST_F(MainWindowTest, ZrClearStartsOnceAndGoesAtExit) {
    std::wstring zrClear = Path(L"ZrClear.exe");
    ASSERT_TRUE(CopyFileW(BuildPath(WQ_LAUNCH_RECORDER_EXE).c_str(), zrClear.c_str(), FALSE));
    ASSERT_NE(Start(), nullptr);
    EXPECT_TRUE(WaitFor([&] { return Exists(Path(L"recorder_started.txt")); }));
    Exit();
    EXPECT_FALSE(Exists(zrClear));
}

}  // namespace
}  // namespace wq
