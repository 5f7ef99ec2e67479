/*
 * Tests the text pane by hosting it in one shown window shared by the whole suite, giving it
 * numbered lines and driving it with sent key, mouse and wheel messages. Hold sets the thread's
 * keyboard state so the pane sees Control or Shift held during a message, and each helper ends
 * with UpdateWindow so the pane has painted before a check. Copied presses Ctrl+C and reads the
 * clipboard's Unicode text back. Each test ends by expecting that the pane reported nothing.
 */
#include "ui/text_pane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text/unicode.h"
#include "recording_report.h"

namespace wq::ui {
namespace {

// Shown, so that the pane paints; one for all tests, as Wine takes seconds to
// hide a shown window.
HWND CreateHost() {
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    info.lpfnWndProc = DefWindowProcW;
    info.hInstance = GetModuleHandleW(nullptr);
    info.lpszClassName = L"WqTextPaneTestHost";
    RegisterClassExW(&info);
    // WS_CLIPCHILDREN keeps the host's own painting off the pane; the host is 420x320, larger than
    // the 300x200 pane.
    return CreateWindowExW(0, info.lpszClassName, L"host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0,
                           0, 420, 320, nullptr, nullptr, info.hInstance, nullptr);
}

// Numbered(2, L"x") gives "第 0 行\r\n第 1 行\r\nx": every numbered line ends in CRLF, the last one
// does not.
std::wstring Numbered(int count, const std::wstring& last = L"") {
    std::wstring text;
    for (int i = 0; i < count; ++i) text += L"第 " + std::to_wstring(i) + L" 行\r\n";
    return text + last;
}

class TextPaneTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        host_ = CreateHost();
        // SW_SHOWNOACTIVATE shows the host without taking activation.
        ShowWindow(host_, SW_SHOWNOACTIVATE);
    }
    static void TearDownTestSuite() { DestroyWindow(host_); }

    void SetUp() override {
        ASSERT_NE(host_, nullptr);
        pane = std::make_unique<TextPane>(report);
        // A fresh pane, with child id 7, each test; the fixed 300x200 size fixes the row positions
        // ClickAt and Bottom aim at.
        ASSERT_TRUE(pane->Create(host_, 7));
        MoveWindow(pane->Handle(), 0, 0, 300, 200, TRUE);
    }
    void TearDown() override {
        // Checked before the pane goes, so a report made while it is destroyed is not counted.
        EXPECT_TRUE(report.shown.empty());
        pane.reset();
    }

    void Show(const std::wstring& text) {
        pane->SetLines(TextLines(text));
        UpdateWindow(pane->Handle());
    }
    // Keys with Control or Shift held, as the thread's keyboard state says.
    void Hold(UINT key, bool down) {
        BYTE keys[256];
        GetKeyboardState(keys);
        // 0x80 is the high bit, which marks a key as down in the keyboard state.
        keys[key] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    void Key(UINT key) {
        SendMessageW(pane->Handle(), WM_KEYDOWN, key, 0);
        UpdateWindow(pane->Handle());
    }
    void ControlKey(UINT key) {
        Hold(VK_CONTROL, true);
        Key(key);
        Hold(VK_CONTROL, false);
    }
    void ClickAt(int y, bool shift = false) {
        // Shift is set, or cleared when false, for both button messages and always released
        // afterwards.
        Hold(VK_SHIFT, shift);
        SendMessageW(pane->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, y));
        SendMessageW(pane->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, y));
        Hold(VK_SHIFT, false);
        UpdateWindow(pane->Handle());
    }
    int Bottom() const {
        RECT client;
        GetClientRect(pane->Handle(), &client);
        // Two pixels above the client bottom, inside the last visible row.
        return client.bottom - 2;
    }
    // What Ctrl+C put on the clipboard.
    std::wstring Copied() {
        ControlKey('C');
        std::wstring text;
        // A marker text, so a failure to open the clipboard shows up in the comparison.
        if (!OpenClipboard(nullptr)) return L"<no clipboard>";
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            // Copied out before the unlock; the lock gives a pointer to the clipboard's own
            // memory.
            text = static_cast<const wchar_t*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text;
    }
    int ScrollPos() const { return GetScrollPos(pane->Handle(), SB_VERT); }

    RecordingReport report;
    std::unique_ptr<TextPane> pane;

  private:
    static inline HWND host_ = nullptr;
};

TEST_F(TextPaneTest, ClicksSelectLinesThatCtrlCCopies) {
    Show(Numbered(20, L"末行"));
    ClickAt(2);
    // y = 2 falls in the first row, and one line copies without a trailing CRLF.
    EXPECT_EQ(Copied(), L"第 0 行");
    ClickAt(Bottom() / 2, true);
    std::wstring range = Copied();
    EXPECT_TRUE(range.starts_with(L"第 0 行\r\n第 1 行\r\n")) << WideToUtf8(range);
    ControlKey('A');
    EXPECT_EQ(Copied(), Numbered(20, L"末行"));
}

// However long the text, the end scrolls into view with its last line whole,
// also when that line wraps over several rows.
TEST_F(TextPaneTest, TheEndOfALongTextComesIntoViewWithItsLastLine) {
    // 300 wide characters in a 300-pixel pane wrap over several rows.
    const std::wstring last(300, L'长');
    Show(Numbered(200000, last));
    EXPECT_EQ(ScrollPos(), 0);
    Key(VK_END);
    // With 200000 lines before the long one, End must carry the scroll position past 199000.
    EXPECT_GT(ScrollPos(), 199000);
    ClickAt(Bottom());
    // A click on the bottom row copies the whole long line, so that line is in view.
    EXPECT_EQ(Copied(), last);

    Key(VK_HOME);
    EXPECT_EQ(ScrollPos(), 0);
    // A negative delta turns the wheel towards the user, scrolling down.
    SendMessageW(pane->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_GT(ScrollPos(), 0);
}

// As an edit control's: what tests and accessibility tools read.
TEST_F(TextPaneTest, TakesAndGivesItsTextAsWindowText) {
    SetWindowTextW(pane->Handle(), L"一\r\n二");
    wchar_t text[16] = {};
    // "\r\n" counts as two characters, giving length 4.
    EXPECT_EQ(GetWindowTextLengthW(pane->Handle()), 4);
    // A three-character buffer takes two characters and the terminator.
    EXPECT_EQ(GetWindowTextW(pane->Handle(), text, 3), 2);
    EXPECT_STREQ(text, L"一\r");
    SetWindowTextW(pane->Handle(), L"");
    EXPECT_EQ(GetWindowTextLengthW(pane->Handle()), 0);
}

}  // namespace
}  // namespace wq::ui
