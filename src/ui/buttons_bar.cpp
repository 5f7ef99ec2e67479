/*
 * A child control that lists collapsible sections, each a header row followed by entry rows, with
 * vertical scrolling. The layout object holds the sections, scroll offset, focus and row heights.
 * The painter is rebuilt on each DPI change; it supplies the row heights and draws the rows into a
 * buffered paint. Mouse and keyboard input is turned into a BarPlace through HitTest and tracked
 * as hot, pressed and focused places. Input ends in Activate, which toggles a header or selects an
 * entry and then calls the owner's events. Each change goes through Refresh, which does nothing
 * while updating_ is above zero and otherwise syncs the scroll bar and the hot row.
 */
#include "ui/buttons_bar.h"

#include <uxtheme.h>
#include <windowsx.h>

#include "ui/control_hints.h"

namespace wq::ui {
namespace {

constexpr wchar_t kClassName[] = L"WqButtonsBar";
// The bar registers a single tool under this id; ShowHint moves that tool's rectangle onto
// whichever entry is hot.
constexpr UINT_PTR kToolId = 1;

TTTOOLINFOW ToolInfo(HWND owner) {
    TTTOOLINFOW tool{};
    // The older size works with every version of the common controls.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = owner;
    tool.uId = kToolId;
    return tool;
}

}  // namespace

// The first row heights come from a painter made at the system DPI; OnCreate rebuilds the painter
// at the window's own DPI once the handle exists.
ButtonsBar::ButtonsBar(ErrorReport& errors, HIMAGELIST icons, ButtonsBarEvents events)
    : Window(errors),
      icons_(icons),
      events_(std::move(events)),
      painter_(std::make_unique<ButtonsBarPainter>(GetDpiForSystem(), icons)),
      layout_(painter_->HeaderHeight(), painter_->EntryHeight()) {
    // Buffered painting needs this init paired with the uninit in the destructor; the pair spans
    // the bar's life so OnPaint can buffer.
    BufferedPaintInit();
}

ButtonsBar::~ButtonsBar() {
    BufferedPaintUnInit();
}

bool ButtonsBar::Create(HWND parent, const RECT& bounds) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    Register({kClassName});
    if (!CreateFrame(kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, 0, parent))
        return false;
    SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

void ButtonsBar::EndUpdate() {
    // A call while updating_ is already zero is ignored; the last matching EndUpdate performs the
    // one deferred Refresh.
    if (updating_ > 0 && --updating_ == 0) Refresh();
}

void ButtonsBar::Clear() {
    layout_.Clear();
    Refresh();
}

int ButtonsBar::AddSection(std::wstring caption) {
    int section = layout_.AddSection(std::move(caption));
    Refresh();
    return section;
}

int ButtonsBar::AddEntry(int section, std::wstring caption, std::wstring hint, int imageIndex) {
    int entry = layout_.AddEntry(section, {std::move(caption), std::move(hint), imageIndex});
    Refresh();
    return entry;
}

void ButtonsBar::ClearEntries(int section) {
    layout_.ClearEntries(section);
    Refresh();
}

void ButtonsBar::DeleteEntry(int section, int entry) {
    layout_.DeleteEntry(section, entry);
    Refresh();
}

void ButtonsBar::SetExpanded(int section, bool expanded) {
    layout_.SetExpanded(section, expanded);
    Refresh();
}

void ButtonsBar::SelectSection(int section) {
    layout_.SelectSection(section);
    Refresh();
}

BarPlace ButtonsBar::HitTest(POINT point) const {
    RECT client{};
    GetClientRect(Handle(), &client);
    // Points outside the client area, such as a captured button released beyond the bar, hit
    // nothing.
    if (!PtInRect(&client, point)) return {};
    // The layout works in content coordinates, so the scroll offset is added: with ScrollTop 40, a
    // point at y 10 tests content y 50.
    return layout_.PlaceAt(point.y + layout_.ScrollTop());
}

std::optional<RECT> ButtonsBar::PlaceRect(BarPlace place) const {
    std::optional<BarRow> row = layout_.RowOf(place);
    if (!row) return std::nullopt;
    RECT client{};
    GetClientRect(Handle(), &client);
    // Converted back to client coordinates, so the row may lie partly or wholly outside the view.
    int top = row->Top - layout_.ScrollTop();
    return RECT{client.left, top, client.right, top + row->Height};
}

int ButtonsBar::PreferredWidth() const {
    RECT window{}, client{};
    GetWindowRect(Handle(), &window);
    GetClientRect(Handle(), &client);
    // The frame is the non-client width (borders and any shown scroll bar), added so the whole
    // window fits the content.
    int frame = (window.right - window.left) - client.right;
    return painter_->ContentWidth(layout_) + frame;
}

LRESULT ButtonsBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_SIZE:
            OnSize(HIWORD(lParam));
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_DPICHANGED_AFTERPARENT:
            OnDpiChanged();
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(point);
            return 0;
        case WM_MOUSELEAVE:
            OnMouseLeave();
            return 0;
        case WM_LBUTTONDOWN:
        // A double click counts as a second press, so quick repeated clicks are not lost.
        case WM_LBUTTONDBLCLK:
            OnButtonDown(point);
            return 0;
        case WM_LBUTTONUP:
            OnButtonUp(point);
            return 0;
        case WM_CAPTURECHANGED:
            OnCaptureChanged();
            return 0;
        case WM_CONTEXTMENU:
            OnContextMenu(lParam);
            return 0;
        case WM_MOUSEWHEEL:
            OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        case WM_VSCROLL:
            OnVScroll(LOWORD(wParam));
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(static_cast<UINT>(wParam));
            return 0;
        case WM_GETDLGCODE:
            return OnGetDlgCode(reinterpret_cast<const MSG*>(lParam));
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            OnFocusChanged();
            return 0;
        case WM_ENABLE:
            OnEnable(wParam != FALSE);
            return 0;
    }
    return DefaultHandler(message, wParam, lParam);
}

void ButtonsBar::OnCreate() {
    // The window's DPI may differ from the system DPI that the constructor used.
    OnDpiChanged();
}

void ButtonsBar::OnSize(int height) {
    // Only the height matters to the layout; rows span the full width.
    layout_.SetViewHeight(height);
    UpdateScrollBar();
    InvalidateRect(Handle(), nullptr, FALSE);
}

void ButtonsBar::OnPaint() {
    PAINTSTRUCT paint;
    HDC target = BeginPaint(Handle(), &paint);
    HDC buffered = nullptr;
    HPAINTBUFFER buffer =
        BeginBufferedPaint(target, &paint.rcPaint, BPBF_COMPATIBLEBITMAP, nullptr, &buffered);
    RECT client{};
    GetClientRect(Handle(), &client);
    BarLook look{hot_, pressed_, GetFocus() == Handle(), IsWindowEnabled(Handle()) != FALSE};
    // If buffered painting could not start, the painter draws straight onto the window's DC.
    painter_->Paint(buffer ? buffered : target, client, paint.rcPaint, layout_, look);
    if (buffer) EndBufferedPaint(buffer, TRUE);
    EndPaint(Handle(), &paint);
}

void ButtonsBar::OnDpiChanged() {
    painter_ = std::make_unique<ButtonsBarPainter>(GetDpiForWindow(Handle()), icons_);
    layout_.SetRowHeights(painter_->HeaderHeight(), painter_->EntryHeight());
    Refresh();
}

void ButtonsBar::OnMouseMove(POINT point) {
    if (!trackingMouse_) {
        // TME_LEAVE asks for one WM_MOUSELEAVE; OnMouseLeave clears the flag so the next move asks
        // again.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        trackingMouse_ = TrackMouseEvent(&track) != FALSE;
    }
    bool firstMove = !toolTip_;
    if (firstMove) CreateToolTip();
    SetHot(IsWindowEnabled(Handle()) ? HitTest(point) : BarPlace{});
    if (firstMove) RelayMouseMove(toolTip_, Handle(), point);  // it missed this one
}

void ButtonsBar::OnMouseLeave() {
    trackingMouse_ = false;
    SetHot({});
}

void ButtonsBar::OnButtonDown(POINT point) {
    if (!IsWindowEnabled(Handle())) return;
    SetFocus(Handle());
    BarPlace place = HitTest(point);
    if (place.IsNone()) return;
    pressed_ = place;
    layout_.SetFocus(place);
    // Capture makes the release arrive even outside the bar, where HitTest finds nothing and the
    // click is dropped.
    SetCapture(Handle());
    InvalidateRect(Handle(), nullptr, FALSE);
}

// A click counts when the button comes up over the row where it went down.
void ButtonsBar::OnButtonUp(POINT point) {
    BarPlace pressed = pressed_;
    pressed_ = {};
    if (GetCapture() == Handle()) ReleaseCapture();
    InvalidateRect(Handle(), nullptr, FALSE);
    if (!pressed.IsNone() && IsWindowEnabled(Handle()) && HitTest(point) == pressed)
        Activate(pressed);
}

void ButtonsBar::OnCaptureChanged() {
    // Losing capture, for example to another window, cancels the press without a click.
    if (pressed_.IsNone()) return;
    pressed_ = {};
    InvalidateRect(Handle(), nullptr, FALSE);
}

void ButtonsBar::OnContextMenu(LPARAM screenPoint) {
    if (!IsWindowEnabled(Handle()) || !events_.ContextMenu) return;
    POINT screen{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    BarPlace place;
    if (screen.x == -1 && screen.y == -1) {
        // From the keyboard: below the focused row, or at the window's corner.
        place = layout_.Focus();
        std::optional<RECT> rect = PlaceRect(place);
        screen = rect ? POINT{rect->left, rect->bottom} : POINT{0, 0};
        ClientToScreen(Handle(), &screen);
    } else {
        POINT client = screen;
        ScreenToClient(Handle(), &client);
        place = HitTest(client);
    }
    events_.ContextMenu(screen, place);
}

void ButtonsBar::OnMouseWheel(int delta) {
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // One line is a third of an entry; three lines, the default notch, a whole one.
    int pixels = lines == WHEEL_PAGESCROLL ? layout_.ViewHeight()
                                           : static_cast<int>(lines) * layout_.EntryHeight() / 3;
    // A positive delta moves the view up. With an entry height of 24 and 3 lines, pixels is 24, so
    // one notch (delta 120) scrolls 24 up.
    ScrollTo(layout_.ScrollTop() - MulDiv(delta, pixels, WHEEL_DELTA));
}

void ButtonsBar::OnVScroll(int request) {
    int line = layout_.EntryHeight() / 3;
    int top = layout_.ScrollTop();
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_TRACKPOS;
    switch (request) {
        case SB_LINEUP:
            return ScrollTo(top - line);
        case SB_LINEDOWN:
            return ScrollTo(top + line);
        case SB_PAGEUP:
            return ScrollTo(top - layout_.ViewHeight());
        case SB_PAGEDOWN:
            return ScrollTo(top + layout_.ViewHeight());
        case SB_TOP:
            return ScrollTo(0);
        case SB_BOTTOM:
            return ScrollTo(layout_.ContentHeight());
        // The tracked thumb position is read from the scroll info because the message itself
        // carries only 16 bits of position.
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            GetScrollInfo(Handle(), SB_VERT, &info);
            return ScrollTo(info.nTrackPos);
    }
}

void ButtonsBar::OnKeyDown(UINT key) {
    if (!IsWindowEnabled(Handle())) return;
    BarPlace focus = layout_.Focus();
    switch (key) {
        case VK_UP:
            // At either end Neighbour gives no place, and MoveFocus ignores that, so the focus
            // stays put.
            return MoveFocus(layout_.Neighbour(focus, -1));
        case VK_DOWN:
            return MoveFocus(layout_.Neighbour(focus, +1));
        case VK_HOME:
            // Searching forward from an empty place gives the first row.
            return MoveFocus(layout_.Neighbour({}, +1));
        case VK_END:
            return MoveFocus(layout_.LastPlace());
        case VK_LEFT:
        case VK_RIGHT:
            if (focus.IsNone()) return;
            // Left collapses and Right expands the focused row's section; the focus is then read
            // again and scrolled into view.
            layout_.SetExpanded(focus.Section, key == VK_RIGHT);
            layout_.ScrollIntoView(layout_.Focus());
            return Refresh();
        case VK_RETURN:
        case VK_SPACE:
            return Activate(focus);
    }
}

LRESULT ButtonsBar::OnGetDlgCode(const MSG* message) {
    // Arrow keys always go to the bar. Enter goes to it only when the dialog asks about a
    // VK_RETURN keydown, so Enter elsewhere still reaches the dialog.
    bool enter = message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
    return DLGC_WANTARROWS | (enter ? DLGC_WANTMESSAGE : 0);
}

void ButtonsBar::OnFocusChanged() {
    InvalidateRect(Handle(), nullptr, FALSE);
}

void ButtonsBar::OnEnable(bool enabled) {
    // Disabling drops any press, capture and hot row, so nothing stays highlighted or fires on
    // release.
    if (!enabled) {
        pressed_ = {};
        if (GetCapture() == Handle()) ReleaseCapture();
        SetHot({});
    }
    InvalidateRect(Handle(), nullptr, FALSE);
}

// The owner's handler may change the bar, so it is called last, with a copy.
void ButtonsBar::Activate(BarPlace place) {
    if (place.IsHeader()) {
        // The section is toggled and redrawn before the owner hears of the click.
        layout_.ToggleSection(place.Section);
        Refresh();
        if (events_.SectionClick) events_.SectionClick(place.Section);
    } else if (place.IsEntry()) {
        layout_.SelectEntry(place);
        layout_.ScrollIntoView(place);
        Refresh();
        const ButtonsBarEntry& entry = layout_.Sections()[place.Section].Entries[place.Entry];
        ButtonsBarItem item{place.Section, place.Entry, entry.Caption, entry.Hint};
        if (events_.EntryClick) events_.EntryClick(item);
    }
}

void ButtonsBar::MoveFocus(BarPlace place) {
    if (place.IsNone()) return;
    layout_.SetFocus(place);
    layout_.ScrollIntoView(place);
    Refresh();
}

void ButtonsBar::ScrollTo(int top) {
    int before = layout_.ScrollTop();
    layout_.ScrollTo(top);
    // An unchanged offset, as at either end of the range, costs no repaint.
    if (layout_.ScrollTop() == before) return;
    UpdateScrollBar();
    InvalidateRect(Handle(), nullptr, FALSE);
    // After a scroll, a different row may lie under a mouse that has not moved.
    RecomputeHot();
}

void ButtonsBar::SetHot(BarPlace place) {
    if (place == hot_) return;
    hot_ = place;
    ShowHint(place);
    InvalidateRect(Handle(), nullptr, FALSE);
}

// The rows move under a resting mouse when the bar changes or scrolls.
void ButtonsBar::RecomputeHot() {
    POINT cursor{};
    // While the mouse is not tracked, the bar is disabled, or the cursor cannot be read, nothing
    // is hot.
    if (!trackingMouse_ || !IsWindowEnabled(Handle()) || !GetCursorPos(&cursor)) return SetHot({});
    ScreenToClient(Handle(), &cursor);
    SetHot(HitTest(cursor));
}

void ButtonsBar::Refresh() {
    // Before the window exists, or during a batched update, nothing is redrawn; EndUpdate calls
    // this again.
    if (!Handle() || updating_ > 0) return;
    UpdateScrollBar();
    InvalidateRect(Handle(), nullptr, FALSE);
    hot_ = {};  // its place may now name another row
    RecomputeHot();
}

// Setting the scroll bar costs a redraw of it, so unchanged values are not set
// again; while everything fits, the bar is hidden whatever the content's height.
void ButtonsBar::UpdateScrollBar() {
    int content = layout_.ContentHeight();
    int view = layout_.ViewHeight();
    ScrollRange range =
        content > view ? ScrollRange{content - 1, view, layout_.ScrollTop()} : ScrollRange{};
    if (range == appliedRange_) return;
    appliedRange_ = range;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = range.max;
    info.nPage = static_cast<UINT>(range.page);
    info.nPos = range.pos;
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

// Made at the first mouse move over the bar rather than with it: a tip
// window costs the start-up several milliseconds.
void ButtonsBar::CreateToolTip() {
    toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (!toolTip_) return;
    TTTOOLINFOW tool = ToolInfo(Handle());
    // TTF_SUBCLASS lets the tip watch the bar's mouse messages itself.
    tool.uFlags = TTF_SUBCLASS;
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The tip covers the hot entry alone and shows its hint; other rows have none.
void ButtonsBar::ShowHint(BarPlace place) {
    if (!toolTip_) return;
    // Any tip on screen is popped first, so an old hint does not linger over a new row.
    SendMessageW(toolTip_, TTM_POP, 0, 0);
    TTTOOLINFOW tool = ToolInfo(Handle());
    std::optional<RECT> rect = place.IsEntry() ? PlaceRect(place) : std::nullopt;
    // For headers and empty places the empty rectangle leaves no area where the tip can appear.
    tool.rect = rect.value_or(RECT{});
    SendMessageW(toolTip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    std::wstring hint;
    if (rect) hint = layout_.Sections()[place.Section].Entries[place.Entry].Hint;
    // hint lives until both messages have read from its buffer.
    tool.lpszText = hint.data();
    SendMessageW(toolTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace wq::ui
