/*
 * Checks which window messages HeldMessages holds and how it lets them go. Before Begin nothing is
 * held. After Begin, menu commands, accelerators, hotkeys and timers are held, while control
 * notifications, paint, null, notify and close pass through. Release posts what was held to a
 * window in arrival order and stops holding. The fixture's message-only window receives those
 * posts, and Posts drains its queue so they can be compared.
 */
#include "ui/held_messages.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace wq::ui {
namespace {

struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool held;
};

// Where released messages go: a message-only window, read back from its queue.
class HeldMessagesTest : public ::testing::Test {
  protected:
    // HWND_MESSAGE makes a message-only window: it is never shown and gets no broadcasts, so its
    // queue holds only what Release posts.
    HeldMessagesTest()
        : window(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                 nullptr)) {}
    ~HeldMessagesTest() override { DestroyWindow(window); }

    using Posted = std::tuple<UINT, WPARAM, LPARAM>;
    // PM_REMOVE empties the queue, so each call returns only the posts made since the previous
    // call; the loop over cases relies on this to count one case at a time.
    std::vector<Posted> Posts() const {
        std::vector<Posted> posted;
        MSG message;
        while (PeekMessageW(&message, window, 0, 0, PM_REMOVE))
            posted.emplace_back(message.message, message.wParam, message.lParam);
        return posted;
    }

    HWND window;
};

TEST_F(HeldMessagesTest, HoldsWhatStartsWorkAndLetsTheRestThrough) {
    // The handle is never used as a window; a nonzero lParam is what marks a WM_COMMAND as a
    // control's notification rather than a menu command (high word 0) or an accelerator (high word
    // 1).
    HWND control = reinterpret_cast<HWND>(0x1234);
    const Case cases[] = {
        {"menu command", WM_COMMAND, 40001, 0, true},
        {"accelerator", WM_COMMAND, MAKEWPARAM(40001, 1), 0, true},
        {"control notification", WM_COMMAND, MAKEWPARAM(7, EN_CHANGE),
         reinterpret_cast<LPARAM>(control), false},
        {"hotkey", WM_HOTKEY, 1, MAKELPARAM(MOD_CONTROL, 'Q'), true},
        {"timer", WM_TIMER, 3, 0, true},
        {"paint", WM_PAINT, 0, 0, false},
        {"probe", WM_NULL, 0, 0, false},
        {"notify", WM_NOTIFY, 7, 0, false},
        {"close", WM_CLOSE, 0, 0, false},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so nothing held in one case reaches the next.
        HeldMessages held;
        EXPECT_FALSE(held.Hold(c.message, c.wParam, c.lParam)) << c.what << " before Begin";
        held.Begin();
        EXPECT_EQ(held.Hold(c.message, c.wParam, c.lParam), c.held) << c.what;
        held.Release(window);
        // Each held message gives exactly one post, and a message let through gives none.
        EXPECT_EQ(Posts().size(), c.held ? 1u : 0u) << c.what;
        EXPECT_FALSE(held.Hold(c.message, c.wParam, c.lParam)) << c.what << " after Release";
    }
}

// Released in the order they came; a timer that fired twice runs once.
TEST_F(HeldMessagesTest, ReleasePostsWhatWasHeldInOrderOnce) {
    // Stops here if the window was not created, since Posts would then read nothing and the
    // comparison would mislead.
    ASSERT_NE(window, nullptr);
    HeldMessages held;
    held.Begin();
    held.Hold(WM_TIMER, 3, 0);
    held.Hold(WM_COMMAND, 40001, 0);
    held.Hold(WM_TIMER, 3, 0);
    held.Hold(WM_HOTKEY, 1, 2);
    held.Hold(WM_TIMER, 4, 0);
    held.Release(window);
    // A second Begin and Release with nothing held shows that the first Release emptied the list,
    // so nothing is posted twice.
    held.Begin();
    held.Release(window);  // nothing left to post

    // Five holds give four posts: the repeated WM_TIMER 3 is dropped, while WM_TIMER 4, another
    // timer id, is kept.
    EXPECT_EQ(Posts(),
              (std::vector<Posted>{
                  {WM_TIMER, 3, 0}, {WM_COMMAND, 40001, 0}, {WM_HOTKEY, 1, 2}, {WM_TIMER, 4, 0}}));
}

}  // namespace
}  // namespace wq::ui
