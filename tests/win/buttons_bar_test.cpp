/*
 * Drives a ButtonsBar, a window of foldable sections with entry rows, inside one shared, shown
 * host window by sending it mouse, key, wheel and context-menu messages directly. The owner's
 * callbacks only append to vectors, so each test checks what was reported together with the bar's
 * own state (selection, focus, expansion, row rects and hit tests). Rows are found by asking the
 * bar for their rects, so no test assumes pixel layout except the painter test, which fixes row
 * heights at 96 and 192 DPI. After each test, any pending paint is pumped and the recording report
 * must stay empty.
 */
#include "ui/buttons_bar.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/bar_icon.h"
#include "recording_report.h"

namespace wq::ui {
namespace {

// One context-menu request as the bar reports it: the screen point plus the row it names.
struct MenuRequest {
    POINT screen;
    BarPlace place;
};

// Shown, so that the bar paints; one for all tests, as Wine takes seconds to
// hide a shown window.
HWND CreateHost() {
    // RegisterClassExW runs once per suite; lpfnWndProc is DefWindowProcW, so the host itself
    // reacts to nothing.
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    info.lpfnWndProc = DefWindowProcW;
    info.hInstance = GetModuleHandleW(nullptr);
    info.lpszClassName = L"WqButtonsBarTestHost";
    RegisterClassExW(&info);
    // WS_CLIPCHILDREN keeps the host from painting over the bar; 320x480 is room for a 120-wide
    // bar and the second bar at x 150..270.
    return CreateWindowExW(0, info.lpszClassName, L"host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0,
                           0, 320, 480, nullptr, nullptr, info.hInstance, nullptr);
}

void PumpPending() {
    // Drains the whole queue, so posted messages and paints run before the next check.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

LPARAM At(POINT point) {
    return MAKELPARAM(point.x, point.y);
}

// Bars "工具" (记事本, 计算器), "网页" (no list) and "游戏" (扫雷, 纸牌, 空当接龙).
class ButtonsBarTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        host_ = CreateHost();
        // SW_SHOWNOACTIVATE shows the host without taking activation.
        ShowWindow(host_, SW_SHOWNOACTIVATE);
    }
    static void TearDownTestSuite() { DestroyWindow(host_); }

    void SetUp() override {
        // One system icon at index 0, which is what entries with image 0 draw; entries with -1
        // draw none.
        icons_.Add(LoadIconW(nullptr, IDI_APPLICATION));
        ASSERT_NE(host_, nullptr);
        ButtonsBarEvents events;
        // Callbacks only record, so every test reads back exactly what the bar told its owner and
        // in what order.
        events.SectionClick = [this](int section) { sectionClicks.push_back(section); };
        events.EntryClick = [this](const ButtonsBarItem& item) { entryClicks.push_back(item); };
        events.ContextMenu = [this](POINT screen, BarPlace place) {
            menus.push_back({screen, place});
        };
        bar = std::make_unique<ButtonsBar>(report, icons_.Handle(), std::move(events));
        // The bar is 120 wide and 440 tall in the host's client area; the scroll test later
        // shrinks it to 150 tall.
        ASSERT_TRUE(bar->Create(host_, RECT{0, 0, 120, 440}));
        bar->AddSection(L"工具");
        bar->AddEntry(0, L"记事本", L"工具_List.ini", 0);
        bar->AddEntry(0, L"计算器", L"工具_List.ini", -1);
        bar->AddSection(L"网页");
        bar->AddSection(L"游戏");
        for (const wchar_t* name : {L"扫雷", L"纸牌", L"空当接龙"})
            bar->AddEntry(2, name, L"游戏_List.ini", 0);
        // Selecting section 0 also expands it, while sections 1 and 2 start folded, as the first
        // test checks.
        bar->SelectSection(0);
        PumpPending();
    }

    void TearDown() override {
        // Leftover paints run here, so a failure they report is caught in the same test.
        PumpPending();  // paints what the test left, under the same checks
        EXPECT_TRUE(report.shown.empty());
        bar.reset();
    }

    // A row of a folded section has no rect; the test then fails and gets (-1, -1). For example,
    // rect {0, 20, 120, 80} gives (60, 50).
    POINT Centre(BarPlace place) const {
        std::optional<RECT> rect = bar->PlaceRect(place);
        EXPECT_TRUE(rect) << place.Section << "," << place.Entry;
        if (!rect) return {-1, -1};
        return {(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2};
    }

    void Press(POINT down, POINT up) {
        SendMessageW(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(down));
        SendMessageW(bar->Handle(), WM_LBUTTONUP, 0, At(up));
    }
    void Click(BarPlace place) {
        POINT point = Centre(place);
        Press(point, point);
    }
    // lParam 0 means a single key press with no repeat count or flags.
    void Key(UINT key) { SendMessageW(bar->Handle(), WM_KEYDOWN, key, 0); }

    RecordingReport report;
    std::unique_ptr<ButtonsBar> bar;
    std::vector<int> sectionClicks;
    std::vector<ButtonsBarItem> entryClicks;
    std::vector<MenuRequest> menus;

  private:
    BarIcon icons_;
    // Shared by every test because the suite shows it only once.
    static inline HWND host_ = nullptr;
};

TEST_F(ButtonsBarTest, HoldsSectionsAndEntriesInOrder) {
    const auto& sections = bar->Sections();
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[1].Caption, L"网页");
    EXPECT_TRUE(sections[1].Entries.empty());
    ASSERT_EQ(sections[2].Entries.size(), 3u);
    // Entries compare as caption, hint and image index, which is the order AddEntry takes them in.
    EXPECT_EQ(sections[2].Entries[2], (ButtonsBarEntry{L"空当接龙", L"游戏_List.ini", 0}));
    EXPECT_EQ(bar->SelectedSection(), 0);
    EXPECT_TRUE(sections[0].Expanded);
    EXPECT_FALSE(sections[2].Expanded);
    EXPECT_EQ(bar->SelectedEntry(), BarPlace{});
}

TEST_F(ButtonsBarTest, EntryClickSelectsAndTellsTheOwnerItsTexts) {
    Click({0, 1});
    ASSERT_EQ(entryClicks.size(), 1u);
    EXPECT_EQ(entryClicks[0].Section, 0);
    EXPECT_EQ(entryClicks[0].Entry, 1);
    EXPECT_EQ(entryClicks[0].Caption, L"计算器");
    EXPECT_EQ(entryClicks[0].Hint, L"工具_List.ini");
    EXPECT_EQ(bar->SelectedEntry(), (BarPlace{0, 1}));
    EXPECT_EQ(GetFocus(), bar->Handle());
    EXPECT_TRUE(sectionClicks.empty());

    // Released over another row, or over no row: no click.
    Press(Centre({0, 0}), Centre({0, 1}));
    // Section 2 is still folded here, so (10, 430) lies below every row.
    Press(Centre({2, -1}), POINT{10, 430});
    EXPECT_EQ(entryClicks.size(), 1u);
    EXPECT_TRUE(sectionClicks.empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonsBarTest, HeaderClickOpensAndClosesItsSection) {
    // Entries of a folded section have no rect until their header is clicked.
    EXPECT_EQ(bar->PlaceRect({2, 0}), std::nullopt);
    Click({2, -1});
    EXPECT_EQ(sectionClicks, std::vector<int>{2});
    EXPECT_EQ(bar->SelectedSection(), 2);
    POINT third = Centre({2, 2});
    EXPECT_EQ(bar->HitTest(third), (BarPlace{2, 2}));
    Click({2, 2});
    ASSERT_EQ(entryClicks.size(), 1u);
    EXPECT_EQ(entryClicks[0].Caption, L"空当接龙");

    // Closing 工具 moves every row below it up.
    POINT webHeader = Centre({1, -1});
    Click({0, -1});
    EXPECT_EQ(sectionClicks, (std::vector<int>{2, 0}));
    EXPECT_FALSE(bar->Sections()[0].Expanded);
    EXPECT_EQ(bar->PlaceRect({0, 0}), std::nullopt);
    // Folding 工具 removes its two entry rows, so the point that held the 网页 header now falls on 纸牌,
    // and the old place of 空当接龙 falls on no row.
    EXPECT_EQ(bar->HitTest(webHeader), (BarPlace{2, 1}));
    EXPECT_EQ(bar->HitTest(third), BarPlace{});
}

TEST_F(ButtonsBarTest, DisabledBarRefusesClicksAndKeys) {
    POINT entry = Centre({0, 0});
    POINT header = Centre({2, -1});
    EnableWindow(bar->Handle(), FALSE);
    Press(entry, entry);
    Press(header, header);
    Key(VK_DOWN);
    Key(VK_RETURN);
    // lParam -1 is the keyboard form of WM_CONTEXTMENU, with no mouse point.
    SendMessageW(bar->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar->Handle()), -1);
    EXPECT_TRUE(entryClicks.empty());
    EXPECT_TRUE(sectionClicks.empty());
    EXPECT_TRUE(menus.empty());
    EXPECT_FALSE(bar->Sections()[2].Expanded);
    EXPECT_EQ(bar->SelectedEntry(), BarPlace{});

    EnableWindow(bar->Handle(), TRUE);
    Press(entry, entry);
    EXPECT_EQ(entryClicks.size(), 1u);
}

TEST_F(ButtonsBarTest, KeyboardMovesOpensAndFoldsSections) {
    Click({0, 0});
    // Focus and selection are separate: arrows move only the focus, and Enter or Space activates
    // the focused row.
    Key(VK_DOWN);
    EXPECT_EQ(bar->Focus(), (BarPlace{0, 1}));
    EXPECT_EQ(bar->SelectedEntry(), (BarPlace{0, 0}));  // moving does not open
    Key(VK_RETURN);
    ASSERT_EQ(entryClicks.size(), 2u);
    EXPECT_EQ(entryClicks[1].Caption, L"计算器");
    EXPECT_EQ(bar->SelectedEntry(), (BarPlace{0, 1}));

    // Down over the closed 网页 and onto the 游戏 header; Right opens it.
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(bar->Focus(), (BarPlace{2, -1}));
    Key(VK_RIGHT);
    EXPECT_TRUE(bar->Sections()[2].Expanded);
    Key(VK_END);
    EXPECT_EQ(bar->Focus(), (BarPlace{2, 2}));
    Key(VK_SPACE);
    EXPECT_EQ(entryClicks.back().Caption, L"空当接龙");

    // Left folds the focused entry's section and leaves the focus on its header.
    Key(VK_LEFT);
    EXPECT_FALSE(bar->Sections()[2].Expanded);
    EXPECT_EQ(bar->Focus(), (BarPlace{2, -1}));
    Key(VK_RETURN);  // Enter on a header is a header click
    EXPECT_TRUE(bar->Sections()[2].Expanded);
    EXPECT_EQ(sectionClicks, std::vector<int>{2});
    Key(VK_HOME);
    EXPECT_EQ(bar->Focus(), (BarPlace{0, -1}));
}

TEST_F(ButtonsBarTest, DeletingEntriesUpdatesRowsAndSelection) {
    bar->SelectSection(2);
    Click({2, 2});
    // The selection follows its entry when an earlier one is removed: {2, 2} becomes {2, 1}.
    bar->DeleteEntry(2, 0);
    ASSERT_EQ(bar->Sections()[2].Entries.size(), 2u);
    EXPECT_EQ(bar->Sections()[2].Entries[0].Caption, L"纸牌");
    EXPECT_EQ(bar->SelectedEntry(), (BarPlace{2, 1}));
    EXPECT_EQ(bar->PlaceRect({2, 2}), std::nullopt);

    bar->ClearEntries(2);
    EXPECT_TRUE(bar->Sections()[2].Entries.empty());
    EXPECT_EQ(bar->SelectedEntry(), BarPlace{});
    // Once the section is empty, deleting index 0 throws std::out_of_range instead of doing
    // nothing.
    EXPECT_THROW(bar->DeleteEntry(2, 0), std::out_of_range);

    bar->Clear();
    EXPECT_TRUE(bar->Sections().empty());
    // After Clear no section is selected (-1) and hit tests find nothing.
    EXPECT_EQ(bar->SelectedSection(), -1);
    EXPECT_EQ(bar->HitTest({10, 10}), BarPlace{});
}

TEST_F(ButtonsBarTest, OwnerMayRebuildTheBarFromItsHandler) {
    ButtonsBarEvents events;
    ButtonsBar* self = nullptr;
    int opened = 0;
    // The handler clears the bar and rebuilds it from inside its own click, so the bar must not
    // touch the removed rows after calling EntryClick.
    events.EntryClick = [&](const ButtonsBarItem& item) {
        ++opened;
        self->Clear();
        self->AddSection(item.Caption);
    };
    RecordingReport ownReport;
    BarIcon icons;
    // A second bar with its own report and an empty icon list, placed beside the first one in the
    // same host.
    ButtonsBar rebuilt(ownReport, icons.Handle(), std::move(events));
    self = &rebuilt;
    ASSERT_TRUE(rebuilt.Create(GetParent(bar->Handle()), RECT{150, 0, 270, 300}));
    rebuilt.AddSection(L"A");
    rebuilt.AddEntry(0, L"list", L"A_List.ini", -1);
    rebuilt.SelectSection(0);
    std::optional<RECT> rect = rebuilt.PlaceRect({0, 0});
    ASSERT_TRUE(rect);
    LPARAM point = MAKELPARAM(rect->left + 5, rect->top + 5);
    SendMessageW(rebuilt.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(rebuilt.Handle(), WM_LBUTTONUP, 0, point);
    PumpPending();
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(rebuilt.Sections().size(), 1u);
    EXPECT_EQ(rebuilt.Sections()[0].Caption, L"list");
    EXPECT_TRUE(ownReport.shown.empty());
}

TEST_F(ButtonsBarTest, ScrollsWhenTheContentsAreTallerThanTheWindow) {
    SetWindowPos(bar->Handle(), nullptr, 0, 0, 120, 150, SWP_NOZORDER | SWP_NOMOVE);
    // Three entries plus 300 more makes 303 rows in section 2, so the last index is 302.
    for (int i = 0; i < 300; ++i) bar->AddEntry(2, L"列表 " + std::to_wstring(i), L"", -1);
    bar->SetExpanded(2, true);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(bar->Handle(), SB_VERT, &info));
    RECT client{};
    GetClientRect(bar->Handle(), &client);
    // nPage equals the client height and nMax exceeds it, so there is something to scroll; the
    // position starts at 0.
    EXPECT_EQ(info.nPage, static_cast<UINT>(client.bottom));
    EXPECT_GT(info.nMax, client.bottom);
    EXPECT_EQ(info.nPos, 0);

    POINT screen{10, 10};
    ClientToScreen(bar->Handle(), &screen);
    // The wheel message carries screen coordinates, hence ClientToScreen; a negative delta of one
    // notch scrolls down.
    SendMessageW(bar->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), At(screen));
    int top = bar->PlaceRect({0, -1})->top;
    EXPECT_LT(top, 0);
    GetScrollInfo(bar->Handle(), SB_VERT, &info);
    // Row rects are in scrolled client coordinates, so the scroll position equals minus the top of
    // the first header.
    EXPECT_EQ(info.nPos, -top);
    EXPECT_EQ(bar->HitTest(Centre({0, 1})), (BarPlace{0, 1}));

    // The keyboard brings the last row into view, at the bottom edge.
    Key(VK_END);
    EXPECT_EQ(bar->Focus(), (BarPlace{2, 302}));
    std::optional<RECT> last = bar->PlaceRect({2, 302});
    ASSERT_TRUE(last);
    EXPECT_EQ(last->bottom, client.bottom);
    GetScrollInfo(bar->Handle(), SB_VERT, &info);
    // Windows scroll ranges are inclusive, so scrolled to the end means nPos + nPage == nMax + 1.
    EXPECT_EQ(info.nPos + static_cast<int>(info.nPage), info.nMax + 1);
}

TEST_F(ButtonsBarTest, ContextMenuNamesTheRowUnderTheMouseOrTheFocusedRow) {
    POINT screen = Centre({0, 1});
    ClientToScreen(bar->Handle(), &screen);
    // With a mouse point, the bar names the row under it and passes the point on unchanged; with
    // -1 it names the focused row, here the 游戏 header after the click.
    SendMessageW(bar->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar->Handle()),
                 At(screen));
    Click({2, -1});
    SendMessageW(bar->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar->Handle()), -1);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].place, (BarPlace{0, 1}));
    EXPECT_EQ(menus[0].screen.x, screen.x);
    EXPECT_EQ(menus[0].screen.y, screen.y);
    EXPECT_EQ(menus[1].place, (BarPlace{2, -1}));
}

TEST_F(ButtonsBarTest, TipOfTheEntryUnderTheMouseIsItsHint) {
    auto tipText = [&]() {
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        EXPECT_TRUE(
            SendMessageW(bar->ToolTip(), TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)));
        // Starts as "unset", so a tip that returns no text shows up as a mismatch instead of an
        // old value.
        wchar_t text[80] = L"unset";
        tool.lpszText = text;
        SendMessageW(bar->ToolTip(), TTM_GETTEXTW, std::size(text),
                     reinterpret_cast<LPARAM>(&tool));
        return std::wstring(text);
    };
    EXPECT_EQ(bar->ToolTip(), nullptr);  // made at the first move
    SendMessageW(bar->Handle(), WM_MOUSEMOVE, 0, At(Centre({0, 0})));
    ASSERT_NE(bar->ToolTip(), nullptr);
    EXPECT_EQ(tipText(), L"工具_List.ini");
    SendMessageW(bar->Handle(), WM_MOUSEMOVE, 0, At(Centre({2, -1})));
    // A header has no hint, so its tip text is empty.
    EXPECT_EQ(tipText(), L"");
}

TEST_F(ButtonsBarTest, PreferredWidthFitsTheLongestCaption) {
    int narrow = bar->PreferredWidth();
    EXPECT_GE(narrow, 32);
    bar->AddEntry(1, L"一个名字很长很长很长的列表", L"网页_List.ini", -1);
    // One long caption in the folded 网页 section still widens the bar by more than 40 pixels.
    EXPECT_GT(bar->PreferredWidth(), narrow + 40);
}

TEST(ButtonsBarPainterTest, RowsGrowWithTheScreenDpi) {
    BarIcon icons;
    ButtonsBarPainter normal(USER_DEFAULT_SCREEN_DPI, icons.Handle());
    ButtonsBarPainter large(2 * USER_DEFAULT_SCREEN_DPI, icons.Handle());
    // Entry height scales linearly with DPI, 60 at 96 and 120 at 192; header height may lose one
    // pixel to rounding.
    EXPECT_EQ(normal.EntryHeight(), 60);
    EXPECT_EQ(large.EntryHeight(), 120);
    EXPECT_GE(large.HeaderHeight(), 2 * normal.HeaderHeight() - 1);
}

}  // namespace
}  // namespace wq::ui
