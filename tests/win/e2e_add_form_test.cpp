// End to end: the add and edit dialog's frame. Each command opens its page
// with the page's size and caption, modally; the close picture and Esc close
// it; the dialog opens first at 213,162 and then where the user left it, and
// any mouse button drags it by its caption strip.
#include <gtest/gtest.h>

#include "add_form_driver.h"
#include "main_window_fixture.h"

namespace wq {
namespace {

class AddFormTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n工具=工具\r\n");
        PutIni(L"TextFile\\常用_List.ini", L"[工具]\r\n一=C:\\a.exe\r\n");
        PutIni(L"TextFile\\Config.ini",
               L"[ZRFORM]\r\nMonitoring=0\r\nMMInfo=0\r\nItems_Str=常用\r\nList=工具\r\n");
        ASSERT_NE(Start(), nullptr);
        ASSERT_TRUE(WaitForRows(1));
    }
    HWND Open(UINT command) {
        Command(command);
        return WaitForAddForm(program_->Id());
    }
    bool WaitClosed(HWND form) const {
        return WaitFor([&] { return !IsWindowVisible(form) && IsWindowEnabled(main_); });
    }
    static SIZE SizeOf(HWND window) {
        RECT rect = WindowRect(window);
        return {rect.right - rect.left, rect.bottom - rect.top};
    }
};

TEST_F(AddFormTest, EachCommandOpensItsPageModallyWithItsSizeAndCaption) {
    struct Case {
        UINT command;
        int page;
        const wchar_t* caption;
        SIZE size;
    } cases[] = {
        {IDM_NEW_LIST, 0, L"添加 大项/列表", {436, 92}},
        {IDM_RUN_RECORD, 2, L"运行记录", {637, 412}},
        {IDM_EDIT_BAR, 3, L"编辑 大项/列表", {206, 325}},
        {IDM_SHIFT_ALL, 4, L"批量转移...", {581, 465}},
        {IDM_RENAME, 5, L"编辑Lunquo...", {436, 105}},
        {IDM_RECYCLE_BIN, 7, L"Lunquo回收站...", {744, 370}},
        {IDM_QUICK_ADD, 8, L"快速导入Lunquo", {521, 52}},
    };
    SelectOnly({0});
    for (const Case& c : cases) {
        HWND form = Open(c.command);
        ASSERT_NE(form, nullptr) << WideToUtf8(c.caption);
        EXPECT_EQ(TextOf(form), c.caption);
        SIZE size = SizeOf(form);
        EXPECT_EQ(size.cx, c.size.cx) << WideToUtf8(c.caption);
        EXPECT_EQ(size.cy, c.size.cy) << WideToUtf8(c.caption);
        for (int page = 0; page < 10; ++page)
            EXPECT_EQ(IsWindowVisible(AddFormPage(form, page)) != FALSE, page == c.page)
                << WideToUtf8(c.caption) << " page " << page;
        EXPECT_FALSE(IsWindowEnabled(main_)) << "modal";
        // Esc, as the dialog's keyboard handling takes it, closes it.
        PostMessageW(AddFormPage(form, c.page), WM_KEYDOWN, VK_ESCAPE, 1);
        EXPECT_TRUE(WaitClosed(form)) << WideToUtf8(c.caption);
    }
}

TEST_F(AddFormTest, OpensFirstAtItsPlaceThenWhereItWasLeftAndClosesByItsPicture) {
    HWND form = Open(IDM_EDIT_BAR);
    ASSERT_NE(form, nullptr);
    RECT rect = WindowRect(form);
    EXPECT_EQ(rect.left, 213);
    EXPECT_EQ(rect.top, 162);

    // Any button drags it by the caption strip.
    POINT grip{rect.left + 40, rect.top + 8};
    MoveMouse(grip);
    Settle();
    Xdotool(L"mousedown 3");
    Settle();
    for (int step = 1; step <= 5; ++step) {
        MoveMouse({grip.x + 20 * step, grip.y + 10 * step});
        Settle();
    }
    Xdotool(L"mouseup 3");
    EXPECT_TRUE(WaitFor([&] { return WindowRect(form).left == 313; }, 3000));
    EXPECT_EQ(WindowRect(form).top, 212);

    // The close picture at the right end of the strip closes it.
    POINT close{313 + 187 + 8, 212 + 1 + 8};
    ScreenToClient(form, &close);
    PostMessageW(form, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(close.x, close.y));
    EXPECT_TRUE(WaitClosed(form));

    form = Open(IDM_NEW_LIST);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(WindowRect(form).left, 313);
    EXPECT_EQ(WindowRect(form).top, 212);
    EXPECT_EQ(SizeOf(form).cx, 436);
}

}  // namespace
}  // namespace wq
