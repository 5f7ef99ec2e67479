/*
 * Drives TWqLabelEdit inside a real top-level window and checks it only through the Win32 API:
 * where the caption label sits relative to the edit field, that changing the alignment restyles
 * the field while keeping its text and control id, and how the field's frame is painted as the
 * mouse enters and leaves. Each test builds its own Host window, creates the component on it with
 * id 101, and then reads back window text, rectangles, styles and frame pixels.
 */
#include "components/wq_label_edit.h"

#include <gtest/gtest.h>

#include <string>

namespace wq {
namespace {

// Provides a visible overlapped window to parent the component. The return of RegisterClassExW is
// ignored, so a second Host in the same process still creates its window from the class registered
// the first time.
class Host {
  public:
    Host() {
        WNDCLASSEXW info{};
        info.cbSize = sizeof(info);
        info.lpfnWndProc = DefWindowProcW;
        info.hInstance = GetModuleHandleW(nullptr);
        info.lpszClassName = L"WqLabelEditHost";
        RegisterClassExW(&info);
        hwnd = CreateWindowExW(0, L"WqLabelEditHost", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20,
                               20, 400, 200, nullptr, nullptr, info.hInstance, nullptr);
    }
    // Destroying the parent also destroys the component's child windows, so each test ends with no
    // windows left over.
    ~Host() { DestroyWindow(hwnd); }
    HWND hwnd;
};

// Dispatches every queued message without blocking, so pending work from creating and showing the
// windows is done before any pixel is read.
void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// GetWindowRect gives screen coordinates; mapping both corners (the RECT read as two POINTs) into
// the parent's client area yields the same coordinates that were passed to Create.
RECT ChildBounds(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The window DC includes the non-client frame, so inset 0 reads the outermost frame pixel and
// inset 1 the pixel one step inside it on the top-left diagonal.
COLORREF FramePixel(HWND window, int inset) {
    HDC dc = GetWindowDC(window);
    COLORREF color = GetPixel(dc, inset, inset);
    ReleaseDC(window, dc);
    return color;
}

TEST(WqLabelEdit, CaptionSitsAboveTheField) {
    Host host;
    TWqLabelEdit edit;
    ASSERT_TRUE(edit.Create(host.hwnd, 101, RECT{10, 60, 210, 84}, L"名称:"));
    EXPECT_EQ(GetDlgCtrlID(edit.Edit()), 101);
    wchar_t caption[16] = {};
    GetWindowTextW(edit.Label(), caption, 16);
    EXPECT_EQ(std::wstring(caption), L"名称:");
    RECT field = ChildBounds(edit.Edit()), label = ChildBounds(edit.Label());
    EXPECT_EQ(field.left, 10);
    EXPECT_EQ(field.top, 60);
    EXPECT_EQ(label.left, 10);
    // The label's bottom plus kLabelSpacing must land exactly on the field's top of 60, so the
    // caption sits directly above the field at the same left edge.
    EXPECT_EQ(label.bottom + TWqLabelEdit::kLabelSpacing, 60);
    EXPECT_GT(label.bottom, label.top);
    EXPECT_EQ(edit.About, L"关于...");
}

TEST(WqLabelEdit, AlignmentChangesTheFieldAtOnce) {
    Host host;
    TWqLabelEdit edit;
    ASSERT_TRUE(edit.Create(host.hwnd, 101, RECT{10, 60, 310, 84}, L"对齐"));
    SetWindowTextW(edit.Edit(), L"ab");
    // EM_POSFROMCHAR for character 0 returns its client x in the low word; the cast to short keeps
    // a negative x negative.
    auto firstCharX = [&] {
        return static_cast<short>(LOWORD(SendMessageW(edit.Edit(), EM_POSFROMCHAR, 0, 0)));
    };
    int leftX = firstCharX();

    struct Case {
        TAlignment alignment;
        LONG_PTR style;
    } cases[] = {{taRightJustify, ES_RIGHT}, {taCenter, ES_CENTER}, {taLeftJustify, ES_LEFT}};
    int xs[3] = {};
    for (int i = 0; i < 3; ++i) {
        edit.SetAlignment(cases[i].alignment);
        EXPECT_EQ(edit.Alignment(), cases[i].alignment);
        LONG_PTR style = GetWindowLongPtrW(edit.Edit(), GWL_STYLE);
        EXPECT_EQ(style & (ES_LEFT | ES_CENTER | ES_RIGHT), cases[i].style);
        xs[i] = firstCharX();
        wchar_t text[8] = {};
        GetWindowTextW(edit.Edit(), text, 8);
        EXPECT_EQ(std::wstring(text), L"ab");
        EXPECT_EQ(GetDlgCtrlID(edit.Edit()), 101);
    }
    EXPECT_GT(xs[0], xs[1]) << "right of centre";
    EXPECT_GT(xs[1], leftX) << "centre right of left";
    EXPECT_EQ(xs[2], leftX);
}

TEST(WqLabelEdit, BorderFillsInWhileTheMouseIsOver) {
    Host host;
    TWqLabelEdit edit;
    ASSERT_TRUE(edit.Create(host.hwnd, 101, RECT{10, 60, 210, 84}, L"边框"));
    EXPECT_EQ(edit.BorderBrush(), RGB(0x71, 0xC3, 0xF7));
    UpdateWindow(host.hwnd);
    PumpMessages();
    const COLORREF field = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(FramePixel(edit.Edit(), 0), edit.BorderBrush());
    EXPECT_EQ(FramePixel(edit.Edit(), 1), field);
    EXPECT_FALSE(edit.Hovering());

    // The message is sent straight to the field, with no real cursor; while hovering, the inner
    // frame pixel takes the border colour too.
    SendMessageW(edit.Edit(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(edit.Hovering());
    EXPECT_EQ(FramePixel(edit.Edit(), 0), edit.BorderBrush());
    EXPECT_EQ(FramePixel(edit.Edit(), 1), edit.BorderBrush());

    SendMessageW(edit.Edit(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(edit.Hovering());
    EXPECT_EQ(FramePixel(edit.Edit(), 1), field);

    const COLORREF red = RGB(0xE0, 0x20, 0x20);
    // The new colour must show without pumping messages, so SetBorderBrush repaints the frame at
    // once, and it does not switch the hover fill on.
    edit.SetBorderBrush(red);
    EXPECT_EQ(FramePixel(edit.Edit(), 0), red);
    EXPECT_EQ(FramePixel(edit.Edit(), 1), field);

    // The window system's own frame painting is drawn over again.
    SendMessageW(edit.Edit(), WM_NCPAINT, 1, 0);
    // A wParam of 1 asks for the whole frame to be repainted.
    EXPECT_EQ(FramePixel(edit.Edit(), 0), red);
}

}  // namespace
}  // namespace wq
