/*
 * Computes each part's rectangle by cutting strips off the window. The caption and the menu and
 * tool band come off the frame. Inside the padding come the menu bar, tool bar and info bar, then
 * the side bar and splitter from the body's left, then the tabs header and search panel from the
 * list column. Column keeps strips from overlapping or inverting when the window is too small.
 * HitTestFrame and CaptionButtonAt read the finished layout back for the mouse.
 */
#include "core/views/main_form_layout.h"

#include <algorithm>

namespace wq {
namespace {

// Fills rows from the top and the bottom of a column; once the column is
// used up, further rows get no height.
class Column {
  public:
    Column(int left, int top, int right, int bottom)
        : left_(left), right_(right), top_(top), bottom_(std::max(top, bottom)) {}

    LayoutRect TakeTop(int height) {
        // Example: with top 10 and bottom 30, TakeTop(24) gives 10..30 and moves top to 30, so
        // later rows get no height.
        int bottom = std::min(top_ + height, bottom_);
        LayoutRect rect{left_, top_, right_, bottom};
        top_ = bottom;
        return rect;
    }
    LayoutRect TakeBottom(int height) {
        // The mirror of TakeTop: the row is cut short at the current top, never crossing it.
        int top = std::max(bottom_ - height, top_);
        LayoutRect rect{left_, top, right_, bottom_};
        bottom_ = top;
        return rect;
    }
    LayoutRect Rest() const { return {left_, top_, right_, bottom_}; }

  private:
    int left_, right_, top_, bottom_;
};

int FrameBorder(const LayoutInput& input) {
    // A maximised window has no frame line.
    return input.maximized ? 0 : input.metrics.border;
}

std::vector<CaptionButtonPlace> PlaceCaptionButtons(const LayoutRect& caption,
                                                    const LayoutInput& input) {
    // Placed leftwards from the caption's right edge in this order.
    std::vector<CaptionButton> order{CaptionButton::Close, CaptionButton::Maximize,
                                     CaptionButton::Minimize};
    if (input.parts.rollUpButton) order.push_back(CaptionButton::RollUp);
    if (input.parts.trayButton) order.push_back(CaptionButton::Tray);
    std::vector<CaptionButtonPlace> places;
    int right = caption.right;
    for (CaptionButton button : order) {
        // A button that no longer fits gets zero width at the caption's left edge.
        int left = std::max(caption.left, right - input.metrics.captionButton);
        places.push_back({button, {left, caption.top, right, caption.bottom}});
        right = left;
    }
    return places;
}

}  // namespace

int ClampSideBarWidth(int wanted, const LayoutInput& input) {
    const LayoutMetrics& m = input.metrics;
    // Example with the default metrics, not maximised, width 600: 600 - 2*(1+4) - 10 - 120 = 460
    // is the widest side bar.
    int widest = input.width - 2 * (FrameBorder(input) + m.padding) - m.splitter - m.minListWidth;
    // When the window is too narrow, widest falls below the minimum and the side bar keeps
    // minSideBarWidth.
    return std::clamp(wanted, m.minSideBarWidth, std::max(m.minSideBarWidth, widest));
}

MainFormLayout LayoutMainForm(const LayoutInput& input) {
    const LayoutMetrics& m = input.metrics;
    const ViewParts& parts = input.parts;
    int b = FrameBorder(input);
    int p = m.padding;
    MainFormLayout layout;

    Column frame(b, b, input.width - b, input.height - b);
    layout.caption = frame.TakeTop(m.caption);
    layout.buttons = PlaceCaptionButtons(layout.caption, input);
    // Cut from the frame without padding, so the band runs frame to frame.
    LayoutRect bands = frame.TakeTop(m.menuBar + (parts.toolBar ? m.toolBar : 0));
    layout.band = bands;

    // Starts at the band's top, so the menu bar and tool bar lie inside the band; the bottom keeps
    // the padding above the frame.
    Column inner(bands.left + p, bands.top, bands.right - p, input.height - b - p);
    layout.menuBar = inner.TakeTop(m.menuBar);
    if (parts.toolBar) layout.toolBar = inner.TakeTop(m.toolBar);
    if (parts.infoBar) layout.infoBar = inner.TakeBottom(m.infoBar);

    LayoutRect body = inner.Rest();
    int listLeft = body.left;
    if (parts.sideBar) {
        // Clamped also to the body, which can be narrower than the window-wide clamp allows.
        int width = std::min(ClampSideBarWidth(input.sideBarWidth, input), body.Width());
        layout.sideBar = {body.left, body.top, body.left + width, body.bottom};
        // The splitter is clipped at the body's right edge and the list column starts after it.
        int splitterRight = std::min(layout.sideBar.right + m.splitter, body.right);
        layout.splitter = {layout.sideBar.right, body.top, splitterRight, body.bottom};
        listLeft = splitterRight;
    }
    Column list(listLeft, body.top, body.right, body.bottom);
    if (parts.tabs) layout.header = list.TakeTop(m.header);
    if (parts.searchBar)
        layout.searchPanel =
            list.TakeBottom(m.searchCaption + (input.searchRolledDown ? m.searchBody : 0));
    layout.fileList = list.Rest();
    return layout;
}

CaptionButton CaptionButtonAt(const MainFormLayout& layout, int x, int y) {
    for (const CaptionButtonPlace& place : layout.buttons)
        if (place.rect.Contains(x, y)) return place.button;
    return CaptionButton::None;
}

FrameHit HitTestFrame(const MainFormLayout& layout, const LayoutInput& input, int x, int y) {
    if (!input.maximized) {
        int grip = input.metrics.resizeGrip;
        // Corners are easier to catch than the edges between them.
        int corner = 2 * grip;
        bool left = x < grip, right = x >= input.width - grip;
        bool top = y < grip, bottom = y >= input.height - grip;
        bool nearLeft = x < corner, nearRight = x >= input.width - corner;
        bool nearTop = y < corner, nearBottom = y >= input.height - corner;
        // Example with grip 5 and width 800: x 7, y 2 is on the top edge and within 10 of the
        // left, so it is TopLeft, not Top.
        if ((top && nearLeft) || (left && nearTop)) return FrameHit::TopLeft;
        if ((top && nearRight) || (right && nearTop)) return FrameHit::TopRight;
        if ((bottom && nearLeft) || (left && nearBottom)) return FrameHit::BottomLeft;
        if ((bottom && nearRight) || (right && nearBottom)) return FrameHit::BottomRight;
        if (left) return FrameHit::Left;
        if (right) return FrameHit::Right;
        if (top) return FrameHit::Top;
        if (bottom) return FrameHit::Bottom;
    }
    // Over a caption button the caption is not a move handle.
    if (layout.caption.Contains(x, y) && CaptionButtonAt(layout, x, y) == CaptionButton::None)
        return FrameHit::Caption;
    return FrameHit::Client;
}

}  // namespace wq
