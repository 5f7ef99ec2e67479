/*
 * Checks the pure layout functions of the main window: LayoutMainForm turns a LayoutInput (window
 * size, metrics, visible parts, maximised and search-panel state) into one rectangle per part plus
 * the caption buttons, and ClampSideBarWidth, HitTestFrame and CaptionButtonAt work from that
 * input and result. Expected rectangles are built from the input's own metrics rather than fixed
 * numbers, so the tests keep holding when a metric changes. Only the window size, 800 by 600, is
 * written out. The frame line, padding and side bar width show up as the literal offsets 1, 799,
 * 599 and 105.
 */
#include "core/views/main_form_layout.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

// Only the size is set; metrics, parts, side bar width and the maximised and search flags keep
// their defaults, which the tests below rely on.
LayoutInput Input(int width = 800, int height = 600) {
    LayoutInput input;
    input.width = width;
    input.height = height;
    return input;
}

// In a normal window a one-pixel frame line leaves x from 1 to 799 and y from 1 to 599; with
// padding p the controls span 1+p to 799-p.
TEST(MainFormLayoutTest, AllPartsShownStackInTheDesignedOrder) {
    LayoutInput input = Input();
    MainFormLayout l = LayoutMainForm(input);
    const LayoutMetrics& m = input.metrics;

    // The caption and the band behind menu and tool bar reach the frame line;
    // the controls keep the padding from it.
    const int left = 1 + m.padding, right = 799 - m.padding, bottom = 599 - m.padding;
    // The caption is exactly m.caption tall from the frame line, so everything below starts at 1 +
    // m.caption.
    EXPECT_EQ(l.caption, (LayoutRect{1, 1, 799, 1 + m.caption}));
    EXPECT_EQ(l.band,
              (LayoutRect{1, l.caption.bottom, 799, l.caption.bottom + m.menuBar + m.toolBar}));
    EXPECT_EQ(l.menuBar, (LayoutRect{left, l.caption.bottom, right, l.caption.bottom + m.menuBar}));
    // The tool bar ends where the band ends, so menu bar and tool bar together fill the band
    // without a gap.
    EXPECT_EQ(l.toolBar, (LayoutRect{left, l.menuBar.bottom, right, l.band.bottom}));
    EXPECT_EQ(l.infoBar, (LayoutRect{left, bottom - m.infoBar, right, bottom}));
    // Side bar, splitter and list column share the body between tool bar and info bar.
    EXPECT_EQ(l.sideBar, (LayoutRect{left, l.toolBar.bottom, left + 105, l.infoBar.top}));
    EXPECT_EQ(l.splitter,
              (LayoutRect{left + 105, l.toolBar.bottom, left + 105 + m.splitter, l.infoBar.top}));
    EXPECT_EQ(l.header,
              (LayoutRect{l.splitter.right, l.toolBar.bottom, right, l.toolBar.bottom + m.header}));
    // The search panel starts rolled up: only its caption shows.
    EXPECT_EQ(l.searchPanel, (LayoutRect{l.splitter.right, l.infoBar.top - m.searchCaption, right,
                                         l.infoBar.top}));
    // The file list takes whatever is left between the header and the search panel's caption,
    // which makes it the part that absorbs every change in the others.
    EXPECT_EQ(l.fileList,
              (LayoutRect{l.splitter.right, l.header.bottom, right, l.searchPanel.top}));
}

TEST(MainFormLayoutTest, HiddenPartsGiveTheirSpaceToTheListView) {
    LayoutInput input = Input();
    // The expectations below show that this switches off every part but the menu bar; the shown
    // parts must still be laid out without gaps.
    input.parts = {false, false, false, true, true, false, false};
    MainFormLayout l = LayoutMainForm(input);

    EXPECT_EQ(l.toolBar.Height(), 0);
    EXPECT_EQ(l.sideBar.Width(), 0);
    EXPECT_EQ(l.splitter.Width(), 0);
    EXPECT_EQ(l.header.Height(), 0);
    EXPECT_EQ(l.searchPanel.Height(), 0);
    EXPECT_EQ(l.infoBar.Height(), 0);
    const int p = input.metrics.padding;
    // With the tool bar gone the band shrinks to the menu bar alone.
    EXPECT_EQ(l.band.bottom, l.menuBar.bottom);
    // The file list now reaches from the menu bar to the padded frame edges, 1+p to 799-p across
    // and down to 599-p.
    EXPECT_EQ(l.fileList, (LayoutRect{1 + p, l.menuBar.bottom, 799 - p, 599 - p}));
}

// A maximised window draws no frame line, so the caption starts at 0,0 and the info bar ends p
// above 600 instead of 599.
TEST(MainFormLayoutTest, MaximisedWindowsHaveNoFrameLine) {
    LayoutInput input = Input();
    input.maximized = true;
    MainFormLayout l = LayoutMainForm(input);
    EXPECT_EQ(l.caption.left, 0);
    EXPECT_EQ(l.caption.top, 0);
    EXPECT_EQ(l.infoBar.bottom, 600 - input.metrics.padding);
}

TEST(MainFormLayoutTest, RolledDownSearchPanelShowsItsBody) {
    LayoutInput input = Input();
    input.searchRolledDown = true;
    MainFormLayout l = LayoutMainForm(input);
    // Rolled down, the panel's height is its caption plus its body, and the file list gives up
    // that much more.
    EXPECT_EQ(l.searchPanel.Height(), input.metrics.searchCaption + input.metrics.searchBody);
}

// At 32 pixels the window holds only the two frame lines and the 30-pixel caption. Every other
// part must come out with a height of zero, never a negative one.
TEST(MainFormLayoutTest, ARolledUpWindowKeepsOnlyItsCaption) {
    LayoutInput input = Input(800, 32);
    MainFormLayout l = LayoutMainForm(input);
    EXPECT_EQ(l.caption.Height(), 30);
    for (const LayoutRect& r :
         {l.menuBar, l.toolBar, l.sideBar, l.header, l.fileList, l.searchPanel, l.infoBar})
        EXPECT_GE(r.Height(), 0);
    EXPECT_EQ(l.fileList.Height(), 0);
}

// Buttons are placed from the caption's right edge leftwards, each one button wide and touching
// the next. Close, Maximize and Minimize are always there; RollUp and Tray appear only when their
// part flag is on, Tray being outermost on the left.
TEST(MainFormLayoutTest, CaptionButtonsRunFromTheRightAndFollowTheirOptions) {
    struct Case {
        bool tray, rollUp;
        std::vector<CaptionButton> expected;
    } cases[] = {
        {true,
         true,
         {CaptionButton::Close, CaptionButton::Maximize, CaptionButton::Minimize,
          CaptionButton::RollUp, CaptionButton::Tray}},
        {false,
         true,
         {CaptionButton::Close, CaptionButton::Maximize, CaptionButton::Minimize,
          CaptionButton::RollUp}},
        {true,
         false,
         {CaptionButton::Close, CaptionButton::Maximize, CaptionButton::Minimize,
          CaptionButton::Tray}},
    };
    for (const Case& c : cases) {
        LayoutInput input = Input();
        input.parts.trayButton = c.tray;
        input.parts.rollUpButton = c.rollUp;
        MainFormLayout l = LayoutMainForm(input);
        ASSERT_EQ(l.buttons.size(), c.expected.size());
        // Each button must end where the one before it began, starting from the caption's right
        // edge.
        int right = l.caption.right;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(l.buttons[i].button, c.expected[i]);
            EXPECT_EQ(l.buttons[i].rect.right, right);
            EXPECT_EQ(l.buttons[i].rect.Width(), input.metrics.captionButton);
            right = l.buttons[i].rect.left;
        }
    }
}

// The width is held at least at minSideBarWidth and at most at what leaves minListWidth for the
// list. For a 400-pixel window the upper limit is 400 minus 2 frame pixels, twice the padding and
// the splitter, minus minListWidth.
TEST(MainFormLayoutTest, SideBarWidthStaysBetweenItsLimits) {
    LayoutInput input = Input(400, 300);
    const LayoutMetrics& m = input.metrics;
    EXPECT_EQ(ClampSideBarWidth(5, input), m.minSideBarWidth);
    EXPECT_EQ(ClampSideBarWidth(150, input), 150);
    EXPECT_EQ(ClampSideBarWidth(1000, input),
              400 - 2 - 2 * m.padding - m.splitter - m.minListWidth);
    // A window too narrow for both still gets the smallest side bar.
    EXPECT_EQ(ClampSideBarWidth(100, Input(100, 300)), m.minSideBarWidth);
}

// In a normal 800 by 600 window the resize grip is five pixels deep: x 0 to 4 is Left and x 5 is
// Client. Corners reach further along an edge, so (9,1) is still TopLeft. Points in the caption
// away from the buttons are Caption, and everything else is Client.
TEST(MainFormLayoutTest, FrameHitTestFindsEdgesCornersCaptionAndButtons) {
    LayoutInput input = Input();
    MainFormLayout l = LayoutMainForm(input);
    struct Case {
        int x, y;
        FrameHit expected;
    } cases[] = {
        {0, 300, FrameHit::Left},
        {799, 300, FrameHit::Right},
        {4, 300, FrameHit::Left},
        {5, 300, FrameHit::Client},
        {400, 0, FrameHit::Top},
        {400, 599, FrameHit::Bottom},
        {2, 2, FrameHit::TopLeft},
        {9, 1, FrameHit::TopLeft},
        {797, 598, FrameHit::BottomRight},
        {1, 590, FrameHit::BottomLeft},
        {798, 8, FrameHit::TopRight},
        {300, 15, FrameHit::Caption},
        {400, 300, FrameHit::Client},
        // A caption button belongs to the window, not to the caption's drag.
        {l.buttons[0].rect.left + 5, 15, FrameHit::Client},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTestFrame(l, input, c.x, c.y), c.expected) << c.x << "," << c.y;

    // Maximised, the frame offers no resize edges: the left column becomes Client and the top row
    // becomes Caption.
    input.maximized = true;
    l = LayoutMainForm(input);
    EXPECT_EQ(HitTestFrame(l, input, 0, 300), FrameHit::Client);
    EXPECT_EQ(HitTestFrame(l, input, 300, 0), FrameHit::Caption);
}

// A point one pixel inside each placed button's top-left corner must name that button. A point in
// the caption left of the buttons gives None, and so does a point below them.
TEST(MainFormLayoutTest, CaptionButtonAtNamesTheButtonUnderThePoint) {
    LayoutInput input = Input();
    MainFormLayout l = LayoutMainForm(input);
    for (const CaptionButtonPlace& place : l.buttons)
        EXPECT_EQ(CaptionButtonAt(l, place.rect.left + 1, place.rect.top + 1), place.button);
    EXPECT_EQ(CaptionButtonAt(l, 100, 10), CaptionButton::None);
    EXPECT_EQ(CaptionButtonAt(l, 780, 200), CaptionButton::None);
}

}  // namespace
}  // namespace wq
