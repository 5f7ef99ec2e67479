/*
 * Tests the hotkey functions of platform/hotkeys.h on a real hidden window under Wine. They cover
 * registering a combination from its text into a THotKeySlot, unregistering it by id, and reading
 * combinations from the [HOTKEY] section of Config.ini. One test checks that WM_HOTKEY arrives
 * when xdotool presses the keys. The HotKeysTest fixture gives each test a temporary program
 * folder and a fresh window, starts with no global atoms for the three hotkey names, and
 * afterwards unregisters whatever slot_ or other_ still holds.
 */
#include "platform/hotkeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "temp_program_folder.h"

namespace wq {
namespace {

// A top-level window, hidden until a test shows it to receive keys.
class HotKeyWindow {
  public:
    HotKeyWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"WqHotKeyTestWindow";
        RegisterClassW(&windowClass);
        // WS_POPUP at (100,100) with size 200x100 covers the screen point (150,150) that the
        // delivery test moves the pointer to. Every later construction registers the same class
        // again; that call fails unchecked and the window uses the class already registered.
        handle_ = CreateWindowExW(0, windowClass.lpszClassName, L"hotkey test", WS_POPUP, 100, 100,
                                  200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    }
    ~HotKeyWindow() { DestroyWindow(handle_); }
    HotKeyWindow(const HotKeyWindow&) = delete;
    HotKeyWindow& operator=(const HotKeyWindow&) = delete;

    HWND Handle() const { return handle_; }

  private:
    HWND handle_ = nullptr;
};

bool AtomExists(const wchar_t* name) {
    return GlobalFindAtomW(name) != 0;
}

// Drops every reference to the global atom of that name.
void ReleaseAtom(const wchar_t* name) {
    // Each GlobalDeleteAtom drops one reference, so the loop repeats until the name is gone. A
    // nonzero return means the delete was refused, and returning then keeps the loop from spinning
    // forever.
    while (ATOM atom = GlobalFindAtomW(name)) {
        if (GlobalDeleteAtom(atom) != 0) return;  // refused
    }
}

// Runs xdotool (a Linux program, which Wine starts directly) and waits for it.
bool RunXdotool(const std::wstring& arguments) {
    std::wstring commandLine = L"Z:\\usr\\bin\\xdotool " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    // Waits at most 10 seconds, and returns true whenever the process started, whether or not
    // xdotool finished in that time.
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// The first WM_HOTKEY that reaches `window` within the time allowed.
std::optional<MSG> WaitForHotKey(HWND window, DWORD milliseconds) {
    DWORD start = GetTickCount();
    // Unsigned subtraction of tick counts stays correct even if GetTickCount wraps during the
    // wait.
    while (GetTickCount() - start < milliseconds) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Every other message, including a WM_HOTKEY for a different window, is dispatched so
            // the thread's windows keep working.
            if (message.message == WM_HOTKEY && message.hwnd == window) return message;
            DispatchMessageW(&message);
        }
        // Sleeps up to 50 ms or until input arrives, so the deadline is checked about 20 times a
        // second.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return std::nullopt;
}

class HotKeysTest : public TempProgramFolder {
  protected:
    // Zr_Start.exe keeps its hotkeys' atoms to the end of the session: ones
    // that earlier tests' programs left in this Wine server are let go first.
    void SetUp() override {
        TempProgramFolder::SetUp();
        for (const wchar_t* name : {kQsHotKeyName, kRunHotKeyName, kRunListHotKeyName})
            ReleaseAtom(name);
    }
    void TearDown() override {
        // Only slots still registered are released; a test that empties its slot itself leaves
        // nothing for this loop.
        for (const THotKeySlot* slot : {&slot_, &other_}) {
            if (slot->Registered()) UnregisterHotKeyById(window_.Handle(), slot->Id);
        }
        TempProgramFolder::TearDown();
    }

    HotKeyWindow window_;
    THotKeySlot slot_;
    THotKeySlot other_;
};

TEST_F(HotKeysTest, CtrlAltZRegistersWithFlagsThreeAndKeyZAndUnregistersWithItsAtom) {
    ASSERT_TRUE(RegisterHotKeyByName(window_.Handle(), L"Ctrl+Alt+Z", slot_, kQsHotKeyName));
    // 3 is MOD_ALT (1) | MOD_CONTROL (2).
    EXPECT_EQ(slot_.Modifiers, 3);
    EXPECT_EQ(slot_.Key, 'Z');
    // The id is the global atom's value less 0xC000, and string atoms lie in 0xC000..0xFFFF, hence
    // the 0..0x3FFF bounds checked next.
    EXPECT_EQ(slot_.Id, GlobalFindAtomW(kQsHotKeyName) - 0xC000);
    EXPECT_GE(slot_.Id, 0);
    EXPECT_LE(slot_.Id, 0x3FFF);

    EXPECT_TRUE(UnregisterHotKeyById(window_.Handle(), slot_.Id));
    EXPECT_FALSE(AtomExists(kQsHotKeyName));
    EXPECT_FALSE(UnregisterHotKeyById(window_.Handle(), slot_.Id));  // already gone
    // Emptied so TearDown does not unregister a hotkey that is already gone.
    slot_ = {};
}

TEST_F(HotKeysTest, PressingTheKeysDeliversWmHotKeyWithTheSlotsIdentifierAndCombination) {
    ASSERT_TRUE(RegisterHotKeyByName(window_.Handle(), L"Ctrl+Alt+Z", slot_, kQsHotKeyName));
    ASSERT_TRUE(RegisterHotKeyByName(window_.Handle(), L"Ctrl+Alt+X", other_, kRunListHotKeyName));
    // Wine matches hotkeys on the keys X gives it, and X gives keys to the
    // focused window, or without a window manager to the one under the pointer.
    ShowWindow(window_.Handle(), SW_SHOW);
    SetForegroundWindow(window_.Handle());
    // Moving the pointer to (150,150) puts it inside the window, so X hands it the keys even
    // without a window manager.
    ASSERT_TRUE(RunXdotool(L"mousemove 150 150 key ctrl+alt+z"));

    std::optional<MSG> hotKey = WaitForHotKey(window_.Handle(), 5000);
    ASSERT_TRUE(hotKey) << "no WM_HOTKEY arrived";
    EXPECT_EQ(static_cast<int>(hotKey->wParam), slot_.Id);
    // For WM_HOTKEY, lParam carries the modifiers in its low word and the virtual key in its high
    // word.
    EXPECT_EQ(LOWORD(hotKey->lParam), MOD_CONTROL | MOD_ALT);
    EXPECT_EQ(HIWORD(hotKey->lParam), 'Z');
    EXPECT_TRUE(slot_.Matches(hotKey->lParam));
    EXPECT_FALSE(other_.Matches(hotKey->lParam));
}

TEST_F(HotKeysTest, ACombinationTakenElsewhereFailsAndLeavesTheSlotEmpty) {
    HotKeyWindow elsewhere;
    ASSERT_TRUE(RegisterHotKey(elsewhere.Handle(), 7, MOD_CONTROL | MOD_ALT, 'Q'));
    // The stale contents show that a failed registration resets the slot rather than keeping what
    // an earlier one left.
    slot_ = {5, 'W', MOD_SHIFT};  // what an earlier registration left

    // Fails because the other window already holds Ctrl+Alt+Q under id 7.
    EXPECT_FALSE(RegisterHotKeyByName(window_.Handle(), L"Ctrl+Alt+Q", slot_, kRunHotKeyName));
    EXPECT_FALSE(slot_.Registered());
    EXPECT_EQ(slot_.Id, THotKeySlot::kNoId);
    EXPECT_FALSE(slot_.Matches(MAKELPARAM(MOD_CONTROL | MOD_ALT, 'Q')));
    EXPECT_FALSE(AtomExists(kRunHotKeyName));
    EXPECT_FALSE(UnregisterHotKeyById(window_.Handle(), slot_.Id));
    UnregisterHotKey(elsewhere.Handle(), 7);
}

TEST_F(HotKeysTest, TextThatNamesNoShortcutRegistersNothing) {
    // An empty text, a modifier with no key, and an unknown key name.
    for (const wchar_t* text : {L"", L"Ctrl+", L"Ctrl+Alt+Nothing"}) {
        EXPECT_FALSE(RegisterHotKeyByName(window_.Handle(), text, slot_, kQsHotKeyName)) << text;
        EXPECT_FALSE(slot_.Registered());
        EXPECT_FALSE(AtomExists(kQsHotKeyName));
    }
}

// QSHOTKEY is absent, RUNHOTKEY is present but empty, and RUNLIST names Shift+Ctrl+F11.
TEST_F(HotKeysTest, ConfiguredHotKeysAreReadFromTheHotKeySection) {
    std::wstring config =
        Put(L"TextFile\\Config.ini", "[HOTKEY]\r\nRUNHOTKEY=\r\nRUNLIST=Shift+Ctrl+F11\r\n");

    // Absent and empty: true, nothing registered.
    EXPECT_TRUE(RegisterConfiguredHotKey(window_.Handle(), config, kQsHotKeyName, slot_, false));
    EXPECT_TRUE(RegisterConfiguredHotKey(window_.Handle(), config, kRunHotKeyName, slot_, true));
    EXPECT_FALSE(slot_.Registered());
    EXPECT_FALSE(AtomExists(kQsHotKeyName));
    EXPECT_FALSE(AtomExists(kRunHotKeyName));

    EXPECT_TRUE(
        RegisterConfiguredHotKey(window_.Handle(), config, kRunListHotKeyName, slot_, false));
    EXPECT_EQ(slot_.Modifiers, MOD_SHIFT | MOD_CONTROL);
    EXPECT_EQ(slot_.Key, VK_F11);
}

TEST_F(HotKeysTest, AFailedConfiguredHotKeyIsSilentOnlyWithWarningOff) {
    std::wstring config = Put(L"TextFile\\Config.ini", "[HOTKEY]\r\nQSHOTKEY=Ctrl+Alt+Q\r\n");
    HotKeyWindow elsewhere;
    ASSERT_TRUE(RegisterHotKey(elsewhere.Handle(), 7, MOD_CONTROL | MOD_ALT, 'Q'));

    // With the last argument false, a failed registration still returns true; with it true, the
    // same failure returns false, and the slot stays empty either way.
    EXPECT_TRUE(RegisterConfiguredHotKey(window_.Handle(), config, kQsHotKeyName, slot_, false));
    EXPECT_FALSE(slot_.Registered());
    EXPECT_FALSE(RegisterConfiguredHotKey(window_.Handle(), config, kQsHotKeyName, slot_, true));
    EXPECT_FALSE(slot_.Registered());
    EXPECT_FALSE(AtomExists(kQsHotKeyName));
    UnregisterHotKey(elsewhere.Handle(), 7);
}

}  // namespace
}  // namespace wq
