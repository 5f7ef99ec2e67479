/*
 * Shows a TextLines text as wrapped lines in a window of its own; scrolling counts whole lines,
 * with top_ the index of the first one shown. Painting lays out lines from top_ down to the client
 * bottom and records the rows of each drawn line in shown_, which hit-testing and drag selection
 * use, so mouse input maps only to lines of the last paint. lastTop_, recomputed by
 * UpdateScrollBar on a new text, font or size, caps top_ and sets the scroll range. A selection is
 * the pair anchor_ and active_ of line indices, in either order; painting and copying order them.
 */
#include "ui/text_pane.h"

#include <uxtheme.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>

#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

// Room left and right of the text, at 96 DPI.
constexpr int kMargin = 3;
// The same flags serve drawing and measuring, so the height LineHeight measures is the height the
// line is drawn in.
constexpr UINT kDrawFlags = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS;

}  // namespace

TextPane::TextPane(ErrorReport& errors) : Window(errors) {
    // Paired with BufferedPaintUnInit in the destructor; BufferedPaint in OnPaint needs it.
    BufferedPaintInit();
}

TextPane::~TextPane() {
    BufferedPaintUnInit();
}

bool TextPane::Create(HWND parent, int controlId) {
    Register({kClassName});
    if (!CreateFrame(kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL,
                     WS_EX_CLIENTEDGE, parent))
        return false;
    SetWindowLongPtrW(Handle(), GWLP_ID, controlId);
    auto font = static_cast<WPARAM>(SendMessageW(parent, WM_GETFONT, 0, 0));
    if (!font) font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    // Sent to itself, so the handler stores the font and recomputes row height and scroll range.
    SendMessageW(Handle(), WM_SETFONT, font, FALSE);
    return true;
}

void TextPane::SetLines(TextLines lines) {
    lines_ = std::move(lines);
    top_ = 0;
    anchor_.reset();
    active_.reset();
    UpdateScrollBar();
    InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT TextPane::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_SIZE:
            OnSize();
            return 0;
        case WM_SETFONT:
            // The handle is only stored, never deleted, so the sender's font must outlive the
            // pane.
            font_ = reinterpret_cast<HFONT>(wParam);
            OnSize();
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        case WM_SETTEXT:
            // A null text is taken as an empty one.
            SetLines(TextLines(lParam ? reinterpret_cast<const wchar_t*>(lParam) : L""));
            return TRUE;
        case WM_GETTEXTLENGTH:
            // The length in wide characters, without a terminator.
            return static_cast<LRESULT>(lines_.Text().size());
        case WM_GETTEXT:
            return OnGetText(wParam, reinterpret_cast<wchar_t*>(lParam));
        case WM_VSCROLL:
            OnVScroll(LOWORD(wParam));
            return 0;
        case WM_MOUSEWHEEL:
            OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(static_cast<UINT>(wParam));
            return 0;
        case WM_GETDLGCODE:
            // Keeps a dialog from taking the arrow keys, so they scroll the pane.
            return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN:
            OnButtonDown(PointOf(lParam));
            return 0;
        case WM_MOUSEMOVE:
            // Capture is taken only by a click on a shown line, so plain hovering selects nothing.
            if (GetCapture() == Handle()) OnMouseMove(PointOf(lParam));
            return 0;
        case WM_LBUTTONUP:
            ReleaseCapture();
            return 0;
    }
    return DefaultHandler(message, wParam, lParam);
}

void TextPane::OnPaint() {
    BufferedPaint paint(Handle());
    HDC dc = paint.Dc();
    RECT client;
    GetClientRect(Handle(), &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ oldFont = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    const int margin = DpiOf(Handle()).Scale(kMargin);
    std::optional<std::pair<size_t, size_t>> selected;
    // Ordered so a selection dragged upwards highlights the same lines as one dragged down.
    if (anchor_ && active_) selected = std::minmax(*anchor_, *active_);

    shown_.clear();
    // The last line drawn may be cut by the bottom edge; shown_ is rebuilt from scratch on each
    // paint.
    for (size_t line = top_, y = 0; line < lines_.Count() && static_cast<int>(y) < client.bottom;
         ++line) {
        const int top = static_cast<int>(y);
        const int bottom = top + LineHeight(dc, line);
        const bool highlight = selected && line >= selected->first && line <= selected->second;
        RECT box{client.left, top, client.right, bottom};
        if (highlight) FillRect(dc, &box, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(highlight ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        // The highlight spans the full width while the text is inset by the margin on both sides.
        RECT text{margin, top, client.right - margin, bottom};
        std::wstring_view view = lines_.Line(line);
        DrawTextW(dc, view.data(), static_cast<int>(view.size()), &text, kDrawFlags);
        shown_.push_back({line, top, bottom});
        y = static_cast<size_t>(bottom);
    }
    SelectObject(dc, oldFont);
}

// A new width wraps the lines anew; a new height shows more or fewer.
void TextPane::OnSize() {
    // At least 1 because Rows divides by it.
    rowHeight_ = std::max(1, TextHeight(font_));
    UpdateScrollBar();
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TextPane::OnVScroll(int request) {
    const long long top = static_cast<long long>(top_);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_TRACKPOS;
    switch (request) {
        case SB_LINEUP:
            return ScrollTo(top - 1);
        case SB_LINEDOWN:
            return ScrollTo(top + 1);
        case SB_PAGEUP:
            return ScrollTo(top - Rows());
        case SB_PAGEDOWN:
            return ScrollTo(top + Rows());
        case SB_TOP:
            return ScrollTo(0);
        case SB_BOTTOM:
            return ScrollTo(static_cast<long long>(lastTop_));
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            GetScrollInfo(Handle(), SB_VERT, &info);
            // nTrackPos holds the full 32-bit position, unlike the 16 bits in WPARAM.
            return ScrollTo(info.nTrackPos);
    }
}

void TextPane::OnMouseWheel(int delta) {
    // Stays 3 if the system setting cannot be read.
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    const int step = lines == WHEEL_PAGESCROLL ? Rows() : static_cast<int>(lines);
    // A wheel turned away from the user gives a positive delta and scrolls up: 120 at 3 lines
    // moves top_ up 3, -240 moves it down 6, and a fine step of 40 moves 1.
    ScrollTo(static_cast<long long>(top_) - MulDiv(delta, step, WHEEL_DELTA));
}

void TextPane::OnKeyDown(UINT key) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    switch (key) {
        case VK_UP:
            return OnVScroll(SB_LINEUP);
        case VK_DOWN:
            return OnVScroll(SB_LINEDOWN);
        case VK_PRIOR:
            return OnVScroll(SB_PAGEUP);
        case VK_NEXT:
            return OnVScroll(SB_PAGEDOWN);
        case VK_HOME:
            return OnVScroll(SB_TOP);
        case VK_END:
            return OnVScroll(SB_BOTTOM);
        case 'A':
            // An empty text has nothing to select.
            if (control && lines_.Count() > 0) Select(0, lines_.Count() - 1);
            return;
        case 'C':
            if (control) CopySelection();
            return;
    }
}

void TextPane::OnButtonDown(POINT point) {
    SetFocus(Handle());
    std::optional<size_t> line = LineAt(point.y);
    // A click below the last shown line does nothing and takes no capture.
    if (!line) return;
    // Shift+click keeps the old anchor and stretches to the clicked line; a plain click selects
    // just that line.
    const bool extend = GetKeyState(VK_SHIFT) < 0 && anchor_;
    Select(extend ? *anchor_ : *line, *line);
    SetCapture(Handle());
}

// A drag past the top or the bottom scrolls a line at a time.
void TextPane::OnMouseMove(POINT point) {
    if (!anchor_ || shown_.empty()) return;
    RECT client;
    GetClientRect(Handle(), &client);
    if (point.y < 0) {
        ScrollTo(static_cast<long long>(top_) - 1);
        // Repaints at once so shown_ reflects the new top_ before LineAt reads it below.
        UpdateWindow(Handle());
    } else if (point.y >= client.bottom) {
        ScrollTo(static_cast<long long>(top_) + 1);
        UpdateWindow(Handle());
    }
    // A pointer above or below the drawn rows counts as on the first or last shown line, so the
    // selection reaches the edge.
    int y = std::clamp(static_cast<int>(point.y), shown_.front().top, shown_.back().bottom - 1);
    if (std::optional<size_t> line = LineAt(y)) Select(*anchor_, *line);
}

LRESULT TextPane::OnGetText(size_t capacity, wchar_t* buffer) const {
    if (!buffer || capacity == 0) return 0;
    const std::wstring& text = lines_.Text();
    // Capacity counts the terminator: 10 copies at most 9 characters and returns 9, as an edit
    // control does.
    size_t count = std::min(capacity - 1, text.size());
    std::memcpy(buffer, text.data(), count * sizeof(wchar_t));
    buffer[count] = L'\0';
    return static_cast<LRESULT>(count);
}

// Rows of the font that fit, at least one.
int TextPane::Rows() const {
    RECT client;
    GetClientRect(Handle(), &client);
    return std::max(1, static_cast<int>(client.bottom) / rowHeight_);
}

int TextPane::TextWidth() const {
    RECT client;
    GetClientRect(Handle(), &client);
    // The wrap width: client width less the margin on both sides, at least 1 pixel.
    return std::max(1, static_cast<int>(client.right) - 2 * DpiOf(Handle()).Scale(kMargin));
}

int TextPane::LineHeight(HDC dc, size_t line) const {
    std::wstring_view text = lines_.Line(line);
    // An empty line still takes one row.
    if (text.empty()) return rowHeight_;
    RECT box{0, 0, TextWidth(), 0};
    // DT_CALCRECT only measures, wrapping at the given width, and sets box.bottom to the height.
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &box, kDrawFlags | DT_CALCRECT);
    return std::max(rowHeight_, static_cast<int>(box.bottom));
}

// The first line shown when the view is scrolled to the end: the last line
// ends at the bottom, or the text is shown whole.
size_t TextPane::LastTop() const {
    RECT client;
    GetClientRect(Handle(), &client);
    MeasuringDc measuring(font_);
    int room = client.bottom;
    size_t top = lines_.Count();
    while (top > 0) {
        int height = LineHeight(measuring.Dc(), top - 1);
        // The last line is always taken, even when taller than the window; any other line that
        // does not fit in the room left stops the walk.
        if (height > room && top < lines_.Count()) break;
        room -= height;
        --top;
    }
    // Client 100, line heights 30, 30, 50: 50 fits leaving 50, 30 fits leaving 20, 30 does not
    // fit, so 1 is returned; an empty text gives 0.
    return top;
}

void TextPane::UpdateScrollBar() {
    lastTop_ = LastTop();
    // A shorter text or taller window may pull the first shown line back.
    top_ = std::min(top_, lastTop_);
    const int rows = Rows();
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    // When all fits, the bar stays visible but disabled instead of vanishing.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    // With nPage rows the highest thumb position is nMax - nPage + 1, which is lastTop_: lastTop_
    // 40 and 10 rows give nMax 49 and a top position of 40.
    info.nMax = static_cast<int>(lastTop_) + rows - 1;
    info.nPage = static_cast<UINT>(rows);
    info.nPos = static_cast<int>(top_);
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

void TextPane::ScrollTo(long long top) {
    size_t next = static_cast<size_t>(std::clamp(top, 0LL, static_cast<long long>(lastTop_)));
    // An unchanged position repaints nothing.
    if (next == top_) return;
    top_ = next;
    SetScrollPos(Handle(), SB_VERT, static_cast<int>(top_), TRUE);
    InvalidateRect(Handle(), nullptr, FALSE);
}

std::optional<size_t> TextPane::LineAt(int y) const {
    for (const ShownLine& shown : shown_)
        if (y >= shown.top && y < shown.bottom) return shown.line;
    return std::nullopt;
}

void TextPane::Select(size_t anchor, size_t active) {
    anchor_ = anchor;
    active_ = active;
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TextPane::CopySelection() const {
    if (!anchor_ || !active_) return;
    auto [first, last] = std::minmax(*anchor_, *active_);
    std::wstring_view text = lines_.Range(first, last);
    // With the clipboard held elsewhere nothing is copied.
    if (!OpenClipboard(Handle())) return;
    EmptyClipboard();
    // One more character for the terminator CF_UNICODETEXT needs.
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
        std::memcpy(copy, text.data(), text.size() * sizeof(wchar_t));
        copy[text.size()] = L'\0';
        GlobalUnlock(memory);
        // On success the clipboard owns the memory; only a failed hand-over leaves it to be freed
        // here.
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

}  // namespace wq::ui
