/*
 * Draws and drives the main window's own caption and border. SetLayout gives a copy of the caption
 * and button rectangles, and hit testing, painting, invalidation and the tooltip rectangles all
 * read that copy. Pressing a button records it as pressed and captures the mouse; releasing ends
 * the capture and runs onClick_ only when the pointer is still over the same button. Hover comes
 * from mouse moves plus a TME_LEAVE request. The tooltip window is made at the first move, and its
 * rectangles and texts are refreshed when the layout or the roll-up state changes.
 */
#include "ui/form_frame.h"

#include <commctrl.h>

#include <array>

#include "ui/control_hints.h"
#include "ui/skin_engine.h"

namespace wq::ui {
namespace {

// The order in which tools are added and updated. Each tool's uId is the enum value, so
// CreateToolTip and UpdateToolTips address the same tool for a given button.
constexpr std::array kAllButtons{CaptionButton::Tray, CaptionButton::RollUp,
                                 CaptionButton::Minimize, CaptionButton::Maximize,
                                 CaptionButton::Close};

RECT ToRect(const LayoutRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Maps the layout's region to a WM_NCHITTEST code. Client, and anything that leaves the switch,
// gives HTCLIENT, so the window's own content gets the mouse there.
LRESULT HitCode(FrameHit hit) {
    switch (hit) {
        case FrameHit::Caption:
            return HTCAPTION;
        case FrameHit::Left:
            return HTLEFT;
        case FrameHit::Right:
            return HTRIGHT;
        case FrameHit::Top:
            return HTTOP;
        case FrameHit::Bottom:
            return HTBOTTOM;
        case FrameHit::TopLeft:
            return HTTOPLEFT;
        case FrameHit::TopRight:
            return HTTOPRIGHT;
        case FrameHit::BottomLeft:
            return HTBOTTOMLEFT;
        case FrameHit::BottomRight:
            return HTBOTTOMRIGHT;
        case FrameHit::Client:
            break;
    }
    return HTCLIENT;
}

// A pen for the glyphs, released with the object.
class GlyphPen {
  public:
    // Members initialise in declaration order, so pen_ exists before old_ selects it. The
    // destructor puts the previous pen back before deleting this one, so the DC is never left
    // holding a deleted pen.
    GlyphPen(HDC dc, COLORREF color, int width)
        : dc_(dc), pen_(CreatePen(PS_SOLID, width, color)), old_(SelectObject(dc, pen_)) {}
    ~GlyphPen() {
        SelectObject(dc_, old_);
        DeleteObject(pen_);
    }

  private:
    HDC dc_;
    HPEN pen_;
    HGDIOBJ old_;
};

// LineTo leaves out its end pixel, which is why callers add 1 to some end coordinates to reach a
// symmetric glyph.
void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// Five points, the last repeating the first, close the outline; Polyline draws with the current
// pen and fills nothing.
void Frame(HDC dc, int left, int top, int right, int bottom) {
    POINT points[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    Polyline(dc, points, 5);
}

}  // namespace

FormFrame::FormFrame(HWND window, ButtonClick onClick)
    : window_(window), onClick_(std::move(onClick)) {
    // Taking the DPI here makes titleFont_ exist before the first CaptionHeight or Paint.
    SetDpi(DpiOf(window_));
}

// Made at the first mouse move over the window rather than with it: a tip
// window costs the start-up several milliseconds.
void FormFrame::CreateToolTip() {
    toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX, 0,
                               0, 0, 0, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    // With no tip window, toolTip_ stays null, so the next OnMouseMove tries again and
    // UpdateToolTips does nothing meanwhile.
    if (!toolTip_) return;
    for (CaptionButton button : kAllButtons) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        // TTF_SUBCLASS lets the tip watch window_'s mouse messages itself. The tool's rect stays
        // empty until UpdateToolTips sets it.
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = static_cast<UINT_PTR>(button);
        tool.lpszText = const_cast<wchar_t*>(HintOf(button));
        SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // Gives each newly added tool its button's rectangle and current text.
    UpdateToolTips();
}

FormFrame::~FormFrame() {
    if (toolTip_) DestroyWindow(toolTip_);
}

void FormFrame::SetDpi(Dpi dpi) {
    dpi_ = dpi;
    // The title font is remade at the new DPI, and CaptionHeight measures it.
    titleFont_ = SkinFont(dpi, FW_SEMIBOLD);
}

int FormFrame::CaptionHeight() const {
    return SkinRow(dpi_, CurrentLook().captionHeight, TextHeight(titleFont_.Handle()));
}

void FormFrame::SetLayout(const MainFormLayout& layout, const LayoutInput& input) {
    layout_ = layout;
    input_ = input;
    // The tools' rectangles follow the new layout, and the Maximize hint rereads IsZoomed.
    UpdateToolTips();
}

void FormFrame::SetActive(bool active) {
    // Repaints only when the state really changes.
    if (active_ == active) return;
    active_ = active;
    Invalidate();
}

void FormFrame::SetRolledUp(bool rolledUp) {
    // The RollUp hint and chevron both depend on rolledUp_. With no early return, a repeated call
    // repaints again.
    rolledUp_ = rolledUp;
    UpdateToolTips();
    Invalidate();
}

LRESULT FormFrame::HitTest(POINT client) const {
    return HitCode(HitTestFrame(layout_, input_, client.x, client.y));
}

bool FormFrame::OnButtonDown(POINT client) {
    CaptionButton button = CaptionButtonAt(layout_, client.x, client.y);
    if (button == CaptionButton::None) return false;
    pressed_ = button;
    // Capture keeps the button-up message coming even when the pointer leaves the window, so
    // OnButtonUp always clears pressed_.
    SetCapture(window_);
    Invalidate();
    return true;
}

void FormFrame::OnButtonUp(POINT client) {
    if (pressed_ == CaptionButton::None) return;
    CaptionButton pressed = pressed_;
    // The frame's state is cleared and repainted before onClick_ runs, so the callback sees no
    // button pressed.
    pressed_ = CaptionButton::None;
    ReleaseCapture();
    Invalidate();
    // Like any button: it acts when released over itself.
    if (CaptionButtonAt(layout_, client.x, client.y) == pressed) onClick_(pressed);
}

void FormFrame::OnMouseMove(POINT client) {
    if (!toolTip_) {
        CreateToolTip();
        RelayMouseMove(toolTip_, window_, client);  // it missed this one
    }
    if (!tracking_) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = window_;
        // tracking_ takes TrackMouseEvent's result, so a failed request is retried at the next
        // move. OnMouseLeave clears it because one TME_LEAVE request gives one WM_MOUSELEAVE.
        tracking_ = TrackMouseEvent(&track);
    }
    // Becomes None when the pointer is over no button, which drops the hover fill.
    SetHot(CaptionButtonAt(layout_, client.x, client.y));
}

void FormFrame::OnMouseLeave() {
    tracking_ = false;
    SetHot(CaptionButton::None);
}

void FormFrame::SetHot(CaptionButton button) {
    if (hot_ == button) return;
    hot_ = button;
    Invalidate();
}

void FormFrame::Invalidate() const {
    RECT caption = ToRect(layout_.caption);
    // Only the caption rectangle is invalidated, without erasing, because Paint fills it
    // completely.
    InvalidateRect(window_, &caption, FALSE);
}

// Paints in this order: border when not maximised, caption fill, icon, title, then buttons. At 96
// DPI the icon sits 8 pixels from the caption's left edge and the title starts 32 pixels in. The
// title's right edge is the left of the last entry in layout_.buttons.
void FormFrame::Paint(HDC dc, const std::wstring& title) const {
    RECT client;
    GetClientRect(window_, &client);
    const skin::Look& look = CurrentLook();
    if (!input_.maximized) {
        FrameWith(dc, client, active_ ? look.frame : look.frameInactive, input_.metrics.border);
    }
    RECT caption = ToRect(layout_.caption);
    // An inactive caption keeps its plain colour, so that the active one shows.
    if (!active_ || !PaintPicture(dc, look.captionPicture, caption, caption))
        FillWith(dc, caption, active_ ? look.caption : look.captionInactive);

    int iconSize = dpi_.Scale(16);
    int margin = dpi_.Scale(8);
    HICON icon = reinterpret_cast<HICON>(GetClassLongPtrW(window_, GCLP_HICONSM));
    DrawIconEx(dc, caption.left + margin, (caption.top + caption.bottom - iconSize) / 2, icon,
               iconSize, iconSize, 0, nullptr, DI_NORMAL);

    RECT text = caption;
    text.left += 2 * margin + iconSize;
    text.right = layout_.buttons.empty() ? caption.right : layout_.buttons.back().rect.left;
    HGDIOBJ oldFont = SelectObject(dc, titleFont_.Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorOf(active_ ? look.captionText : look.captionTextInactive));
    DrawTextW(dc, title.c_str(), -1, &text,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // Restores the font so the DC is left as it came.
    SelectObject(dc, oldFont);

    for (const CaptionButtonPlace& place : layout_.buttons) PaintButton(dc, place);
}

void FormFrame::PaintButton(HDC dc, const CaptionButtonPlace& place) const {
    bool isClose = place.button == CaptionButton::Close;
    // A button shows pressed only while the pointer is still over it. Dragging off shows it plain,
    // matching OnButtonUp, which clicks only over the same button.
    bool pressed = pressed_ == place.button && hot_ == place.button;
    const skin::Look& look = CurrentLook();
    COLORREF text = ColorOf(active_ ? look.captionText : look.captionTextInactive);
    if (pressed) {
        FillWith(dc, ToRect(place.rect), isClose ? look.closePressed : look.captionButtonPressed);
        text = ColorOf(look.captionText);
    } else if (hot_ == place.button) {
        FillWith(dc, ToRect(place.rect), isClose ? look.closeHot : look.captionButtonHot);
        text = ColorOf(look.captionText);
    }
    PaintGlyph(dc, place.button, place.rect, text);
}

void FormFrame::PaintGlyph(HDC dc, CaptionButton button, const LayoutRect& rect,
                           COLORREF color) const {
    GlyphPen pen(dc, color, dpi_.Scale(1));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // At 96 DPI h is 5, so the glyph spans 11 pixels centred on the button; the +1 end points make
    // up for LineTo's missing last pixel.
    int h = dpi_.Scale(5);  // half the glyph's size
    int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    switch (button) {
        case CaptionButton::Close:
            Line(dc, cx - h, cy - h, cx + h + 1, cy + h + 1);
            Line(dc, cx - h, cy + h, cx + h + 1, cy - h - 1);
            break;
        case CaptionButton::Maximize:
            // When zoomed, draws two offset squares. At 96 DPI with d = 2, the front square runs
            // from (cx-5, cy-3) to (cx+3, cy+5), and the lines draw the back square's visible top
            // and right edges.
            if (IsZoomed(window_)) {
                int d = dpi_.Scale(2);
                Frame(dc, cx - h, cy - h + d, cx + h - d, cy + h);
                Line(dc, cx - h + d, cy - h + d, cx - h + d, cy - h);
                Line(dc, cx - h + d, cy - h, cx + h, cy - h);
                Line(dc, cx + h, cy - h, cx + h, cy + h - d);
                Line(dc, cx + h, cy + h - d, cx + h - d, cy + h - d);
            } else {
                Frame(dc, cx - h, cy - h, cx + h, cy + h);
            }
            break;
        case CaptionButton::Minimize:
            Line(dc, cx - h, cy, cx + h + 1, cy);
            break;
        case CaptionButton::RollUp: {
            // A chevron: up to roll up, down to roll down again.
            int d = rolledUp_ ? -1 : 1;
            int q = dpi_.Scale(3);
            Line(dc, cx - h, cy + d * q, cx, cy - d * q);
            Line(dc, cx, cy - d * q, cx + h + 1, cy + d * q + d);
            break;
        }
        case CaptionButton::Tray:
            // An arrow down onto a tray.
            Line(dc, cx, cy - h, cx, cy + h - dpi_.Scale(2));
            Line(dc, cx - dpi_.Scale(3), cy + h - dpi_.Scale(5), cx, cy + h - dpi_.Scale(2));
            Line(dc, cx + dpi_.Scale(3), cy + h - dpi_.Scale(5), cx, cy + h - dpi_.Scale(2));
            Line(dc, cx - h, cy + h, cx + h + 1, cy + h);
            break;
        case CaptionButton::None:
            break;
    }
    SelectObject(dc, oldBrush);
}

// The texts for RollUp and Maximize depend on rolledUp_ and IsZoomed, so UpdateToolTips rereads
// them. All of them are string literals, which live as long as the program.
const wchar_t* FormFrame::HintOf(CaptionButton button) const {
    switch (button) {
        case CaptionButton::Tray:
            return L"最小化到系统托盘";
        case CaptionButton::RollUp:
            return rolledUp_ ? L"展开" : L"卷起";
        case CaptionButton::Minimize:
            return L"最小化";
        case CaptionButton::Maximize:
            return IsZoomed(window_) ? L"还原" : L"最大化";
        case CaptionButton::Close:
            return L"关闭";
        case CaptionButton::None:
            break;
    }
    return L"";
}

// A button absent from layout_.buttons gets an empty rectangle.
RECT FormFrame::ButtonRect(CaptionButton button) const {
    for (const CaptionButtonPlace& place : layout_.buttons)
        if (place.button == button) return ToRect(place.rect);
    return {};  // hidden: no area, so its hint never shows
}

void FormFrame::UpdateToolTips() {
    if (!toolTip_) return;
    for (CaptionButton button : kAllButtons) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = window_;
        tool.uId = static_cast<UINT_PTR>(button);
        tool.rect = ButtonRect(button);
        tool.lpszText = const_cast<wchar_t*>(HintOf(button));
        // The tool is found by hwnd and uId, the same pair CreateToolTip registered; its rectangle
        // and text are updated separately.
        SendMessageW(toolTip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(toolTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

}  // namespace wq::ui
