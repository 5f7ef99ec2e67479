// FWDLL\Buoy.dll in a stand-in host: the floating window "TZR_BuoyForm", its
// picture and opacity as handed to UpdateLayeredWindow (the host records the
// module's calls), and the host functions its mouse and wake messages reach.
#include <algorithm>

#include "core/ini/my_ini.h"
#include "module_host_fixture.h"

namespace wq {
namespace {

// Sent straight to the buoy window in two tests, once with lParam 0 and once with lParam 3; the
// ordered-calls test expects only one host call, ZrMainShow, after the click and right-button
// calls, so only one of the two sends should reach the host.
constexpr UINT kWakeMessage = 0x8064;

// Mouse messages carry the client point in lParam as two 16-bit halves, x low and y high; for
// example, (10, 10) is where every click and drag starts.
LPARAM ClientPoint(int x, int y) {
    return MAKELPARAM(x, y);
}

// Gives screen coordinates; if GetWindowRect fails, the zero-filled rect comes back, so a null
// window reads as all zeros.
RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Width and height come from the screen rect; for example, a 48x48 picture gives right - left =
// 48.
SIZE WindowSize(HWND window) {
    RECT rect = WindowRect(window);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

class BuoyTest : public ModuleHostTest {
  protected:
    // Starts the host with `config` and shows the buoy; null when it fails.
    HWND StartBuoy(const std::wstring& config, bool withExports = true) {
        PutConfig(config);
        StartHost(withExports);
        // The module path is built from folder_, so the DLL loads from the program folder's copy
        // and not from the build tree, and the host must answer 1.
        EXPECT_EQ(Send(L"buoy " + folder_ + L"FWDLL\\Buoy.dll"), 1);
        return Buoy();
    }

    // Looked up by class each time, so after "free" it gives null and after "show" it gives the
    // new window, which may be a different handle.
    HWND Buoy() const { return TopLevelWindow(L"TZR_BuoyForm"); }

    // What the last UpdateLayeredWindow call of the module asked for.
    std::wstring LastDrawing() const {
        // An empty string when the module has not drawn yet; otherwise the recorded text has the
        // form "alpha=N size=WxH".
        auto drawings = CallsOf("UpdateLayeredWindow");
        return drawings.empty() ? L"" : drawings.back().argument;
    }

    static void Click(HWND buoy) {
        // Down and up at the same client point, with no move between them, so the module should
        // take this as a click and not a drag.
        SendMessageW(buoy, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(10, 10));
        SendMessageW(buoy, WM_LBUTTONUP, 0, ClientPoint(10, 10));
    }

    static void Drag(HWND buoy, int dx, int dy) {
        // Press at (10, 10) and move to (10 + dx, 10 + dy); for example, Drag(50, 30) is expected
        // to shift the window left/top by exactly 50 and 30.
        SendMessageW(buoy, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(10, 10));
        SendMessageW(buoy, WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(10 + dx, 10 + dy));
        // Client coordinates follow the window, which has moved.
        SendMessageW(buoy, WM_LBUTTONUP, 0, ClientPoint(10, 10));
    }

    std::optional<int> StoredInteger(const wchar_t* key) const {
        // Reads the file on disk, so it sees only what the module has written, not its in-memory
        // state; nullopt is expected when nothing was saved.
        TMyIni config(ConfigPath());
        return ParseIniInteger(config.ReadString(L"ZRFORM", key));
    }
};

TEST_F(BuoyTest, ShowFreeAndShowAgain) {
    HWND buoy = StartBuoy(L"[ZRFORM]\r\n");
    ASSERT_NE(buoy, nullptr) << "no TZR_BuoyForm window";
    EXPECT_TRUE(IsWindowVisible(buoy));
    EXPECT_EQ(LastDrawing(), L"alpha=255 size=64x64") << "the default picture at full opacity";
    EXPECT_EQ(WindowSize(buoy).cx, 64);

    // A second show while the window exists must reuse it, and free must destroy it, so that the
    // next show makes a new window.
    EXPECT_EQ(Send(L"show"), 1);
    EXPECT_EQ(Buoy(), buoy) << "showing again makes no second window";

    EXPECT_EQ(Send(L"free"), 1);
    EXPECT_EQ(Buoy(), nullptr);
    EXPECT_EQ(Send(L"show"), 1);
    EXPECT_NE(Buoy(), nullptr);
}

TEST_F(BuoyTest, StaysOnTopAsConfigured) {
    struct Case {
        const wchar_t* config;
        bool topmost;
    } cases[] = {
        {L"[ZRFORM]\r\n", true},
        {L"[ZRFORM]\r\nBuoyStayOnTop=0\r\n", false},
        {L"[ZRFORM]\r\nBuoyStayOnTop=1\r\n", true},
    };
    // Each case rewrites the config and then cycles free/show, because the topmost style is only
    // expected to change when the window is made again; a missing key counts as topmost.
    StartBuoy(L"[ZRFORM]\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.config));
        PutConfig(c.config);
        ASSERT_EQ(Send(L"free"), 1);
        ASSERT_EQ(Send(L"show"), 1);
        HWND buoy = Buoy();
        ASSERT_NE(buoy, nullptr);
        EXPECT_EQ((GetWindowLongPtrW(buoy, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, c.topmost);
    }
}

TEST_F(BuoyTest, OpacityComesFromTheConfigurationAndSetAlphaBlendvalue) {
    ASSERT_NE(StartBuoy(L"[ZRFORM]\r\nBuoyABValue=200\r\n"), nullptr);
    EXPECT_EQ(LastDrawing(), L"alpha=200 size=64x64");

    struct Case {
        int value;
        const wchar_t* drawn;
    } cases[] = {
        {90, L"alpha=90 size=64x64"},
        {0, L"alpha=0 size=64x64"},
        {300, L"alpha=255 size=64x64"},
        {-5, L"alpha=0 size=64x64"},
    };
    // Values outside 0..255 are expected to be clamped, not wrapped: 300 draws at 255 and -5 draws
    // at 0.
    for (const Case& c : cases) {
        EXPECT_EQ(Send(L"alpha " + std::to_wstring(c.value)), 1);
        EXPECT_EQ(LastDrawing(), c.drawn) << c.value;
    }
    // Every alpha change, including 0, must have reached UpdateLayeredWindow without the host
    // recording a failure.
    EXPECT_TRUE(CallsOf("UpdateLayeredWindowFailed").empty());
}

TEST_F(BuoyTest, ThePictureComesFromBuoyImageOrBuoyLoadImage) {
    // Relative to the program folder, not to the host's current folder.
    HWND buoy = StartBuoy(L"[ZRFORM]\r\nBuoyImage=Images\\BUOY\\small.png\r\n");
    ASSERT_NE(buoy, nullptr);
    EXPECT_EQ(LastDrawing(), L"alpha=255 size=48x48");
    EXPECT_EQ(WindowSize(buoy).cx, 48);
    EXPECT_EQ(WindowSize(buoy).cy, 48);

    EXPECT_EQ(Send(L"image " + folder_ + L"Images\\BUOY\\WQBUOY.png"), 1);
    EXPECT_EQ(LastDrawing(), L"alpha=255 size=64x64");
    EXPECT_EQ(WindowSize(buoy).cx, 64);

    // The call count is taken before the bad path, so that "ignored" means no new drawing at all,
    // not just an unchanged last one.
    const size_t drawings = CallsOf("UpdateLayeredWindow").size();
    EXPECT_EQ(Send(L"image " + folder_ + L"Images\\BUOY\\missing.png"), 1);
    EXPECT_EQ(CallsOf("UpdateLayeredWindow").size(), drawings) << "a missing picture is ignored";
    EXPECT_EQ(WindowSize(buoy).cx, 64);

    // A stored picture that is gone gives way to the default one.
    PutConfig(L"[ZRFORM]\r\nBuoyImage=" + folder_ + L"gone.png\r\n");
    ASSERT_EQ(Send(L"free"), 1);
    ASSERT_EQ(Send(L"show"), 1);
    EXPECT_EQ(LastDrawing(), L"alpha=255 size=64x64");
}

TEST_F(BuoyTest, MouseAndWakeMessagesReachTheHostOnItsMainThread) {
    HWND buoy = StartBuoy(L"[ZRFORM]\r\n");
    ASSERT_NE(buoy, nullptr);

    Click(buoy);
    SendMessageW(buoy, WM_RBUTTONDOWN, MK_RBUTTON, ClientPoint(5, 5));
    SendMessageW(buoy, WM_RBUTTONUP, 0, ClientPoint(5, 5));
    SendMessageW(buoy, kWakeMessage, 0, 0);  // not the wake-up of a second start
    SendMessageW(buoy, kWakeMessage, 0, 3);

    // Drawings are left out because they are not answers to the mouse; every other recorded call
    // must run on the host's main thread, in the order the input was sent.
    std::vector<std::string> calls;
    for (const HostCall& call : Calls()) {
        if (call.call == "UpdateLayeredWindow") continue;
        calls.push_back(call.call);
        EXPECT_EQ(call.thread, HostMainThread()) << call.call;
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"FormHideShow", "SetTrayMenu", "ZrMainShow"}));
}

TEST_F(BuoyTest, DraggingMovesTheBuoyWithoutAClick) {
    HWND buoy = StartBuoy(L"[ZRFORM]\r\n");
    ASSERT_NE(buoy, nullptr);
    RECT before = WindowRect(buoy);

    Drag(buoy, 50, 30);
    RECT after = WindowRect(buoy);
    EXPECT_EQ(after.left, before.left + 50);
    EXPECT_EQ(after.top, before.top + 30);
    // A wobble smaller than the drag threshold is still a click.
    Drag(buoy, 1, 1);
    EXPECT_EQ(WindowRect(buoy).left, after.left);
    // Only the wobble counts as a click, so FormHideShow is called once, and nothing is saved
    // because BuoyXY is absent.
    EXPECT_EQ(CallsOf("FormHideShow").size(), 1u);
    EXPECT_EQ(StoredInteger(L"BuoyX"), std::nullopt) << "BuoyXY is off";
}

TEST_F(BuoyTest, ThePositionIsRememberedWhileBuoyXYIsOn) {
    HWND buoy = StartBuoy(L"[ZRFORM]\r\nBuoyXY=1\r\n");
    ASSERT_NE(buoy, nullptr);
    Drag(buoy, -70, 40);
    RECT dragged = WindowRect(buoy);
    // With BuoyXY on, the saved X/Y must equal the dragged window's left/top, and the next show
    // must be placed there.
    EXPECT_EQ(StoredInteger(L"BuoyX"), dragged.left);
    EXPECT_EQ(StoredInteger(L"BuoyY"), dragged.top);

    ASSERT_EQ(Send(L"free"), 1);
    ASSERT_EQ(Send(L"show"), 1);
    buoy = Buoy();
    ASSERT_NE(buoy, nullptr);
    EXPECT_EQ(WindowRect(buoy).left, dragged.left);
    EXPECT_EQ(WindowRect(buoy).top, dragged.top);

    // Off every monitor: the saved place is not used.
    PutConfig(L"[ZRFORM]\r\nBuoyXY=1\r\nBuoyX=-30000\r\nBuoyY=-30000\r\n");
    ASSERT_EQ(Send(L"free"), 1);
    ASSERT_EQ(Send(L"show"), 1);
    ASSERT_NE(Buoy(), nullptr);
    // A saved place of (-30000, -30000) is on no monitor, so the window must land somewhere
    // visible; here, more than 1000 pixels to the right of that place.
    EXPECT_GT(WindowRect(Buoy()).left, -1000);
}

TEST_F(BuoyTest, AHostWithoutTheExportsIsLeftAlone) {
    // The host lacks the functions that mouse and wake messages call, so the module must survive
    // those messages and the host must still answer "free".
    HWND buoy = StartBuoy(L"[ZRFORM]\r\n", /*withExports=*/false);
    ASSERT_NE(buoy, nullptr);
    Click(buoy);
    SendMessageW(buoy, WM_RBUTTONUP, 0, ClientPoint(5, 5));
    SendMessageW(buoy, kWakeMessage, 0, 3);
    EXPECT_TRUE(HostRunning());
    EXPECT_EQ(Send(L"free"), 1) << "the host stopped answering";
    EXPECT_EQ(Buoy(), nullptr);
}

TEST_F(BuoyTest, TheHostEndsNormallyWithTheBuoyShown) {
    ASSERT_NE(StartBuoy(L"[ZRFORM]\r\nBuoyXY=1\r\n"), nullptr);
    // Closing the host while the buoy is shown and BuoyXY is on must still give exit code 0.
    EXPECT_EQ(CloseHost(), 0u);
}

}  // namespace
}  // namespace wq
