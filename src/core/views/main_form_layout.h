// Where the parts of the main window go: the program-drawn caption with its
// buttons, the menu bar, the tool bar, the side bar with its splitter, the
// tabs, the item list view, the search panel and the info bar. Sizes are in
// pixels at the window's DPI; the window only moves its controls here.
#pragma once

#include <optional>
#include <vector>

#include "core/config/main_form_settings.h"

namespace wq {

struct LayoutRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const LayoutRect&) const = default;
};

// Designed sizes, already scaled to the DPI.
struct LayoutMetrics {
    int border = 1;      // drawn frame line; none while maximised
    int padding = 4;     // between the frame and the controls, so the edges stay grabbable
    int resizeGrip = 5;  // how far in from the edge the mouse resizes
    int caption = 30;
    int captionButton = 40;  // width of each caption button
    int menuBar = 24;
    int toolBar = 28;
    int splitter = 10;
    int header = 24;
    int searchCaption = 22;
    int searchBody = 32;
    int infoBar = 24;
    int minListWidth = 120;
    int minSideBarWidth = 40;
};

struct LayoutInput {
    int width = 0;  // the window's client area, which is the whole window
    int height = 0;
    bool maximized = false;
    int sideBarWidth = 105;
    bool searchRolledDown = false;
    ViewParts parts;  // the SHOW_* options of the 查看 menu
    LayoutMetrics metrics;
};

// Caption buttons from right to left: close, maximise, minimise, then the two
// quick buttons when they are shown.
enum class CaptionButton { None, Close, Maximize, Minimize, RollUp, Tray };

struct CaptionButtonPlace {
    CaptionButton button;
    LayoutRect rect;
};

struct MainFormLayout {
    LayoutRect caption;  // the caption strip, buttons included
    std::vector<CaptionButtonPlace> buttons;
    // The light band behind the menu bar and the tool bar, frame to frame.
    LayoutRect band;
    LayoutRect menuBar;
    // Empty rectangles for hidden parts.
    LayoutRect toolBar;
    LayoutRect sideBar;
    LayoutRect splitter;
    LayoutRect header;
    LayoutRect fileList;
    LayoutRect searchPanel;
    LayoutRect infoBar;
};

MainFormLayout LayoutMainForm(const LayoutInput& input);

// The side bar width a splitter drag asks for, kept so that the side bar and
// the list view both stay usable.
int ClampSideBarWidth(int wanted, const LayoutInput& input);

// What the mouse is over, for WM_NCHITTEST: the frame edges and corners
// resize (not while maximised), the caption moves the window, the caption
// buttons and everything else are the window's own.
enum class FrameHit {
    Client,
    Caption,
    Left,
    Right,
    Top,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};
FrameHit HitTestFrame(const MainFormLayout& layout, const LayoutInput& input, int x, int y);

CaptionButton CaptionButtonAt(const MainFormLayout& layout, int x, int y);

}  // namespace wq
