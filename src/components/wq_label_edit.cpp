/*
 * Builds a captioned single-line edit from two child windows of one parent. Create makes the edit
 * at the given bounds, puts a static caption one text line high just above it, and subclasses the
 * edit. The subclass procedure draws a two-pixel frame after each non-client paint, follows the
 * mouse entering and leaving to recolour the inner pixel, and forgets the edit handle when that
 * window is destroyed. A change of alignment goes through RecreateEdit, which builds a replacement
 * edit, carries over its text, styles, font and state, hands it the subclass, then destroys the
 * old one.
 */
#include "components/wq_label_edit.h"

#include <commctrl.h>

namespace wq {
namespace {

// Cleared from a copied style before the new alignment is added, so that a centred field made
// right-justified does not carry ES_CENTER and ES_RIGHT together.
constexpr LONG_PTR kAlignmentStyles = ES_LEFT | ES_CENTER | ES_RIGHT;

// taLeftJustify, and any value outside the three named ones, gives ES_LEFT.
LONG_PTR AlignmentStyle(TAlignment alignment) {
    switch (alignment) {
        case taRightJustify:
            return ES_RIGHT;
        case taCenter:
            return ES_CENTER;
        default:
            return ES_LEFT;
    }
}

// A parent that answers WM_GETFONT with null draws in the system font; the stock GUI font then
// stands in, so the children always get a real font handle.
HFONT FontOf(HWND parent) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(parent, WM_GETFONT, 0, 0));
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The previous font is selected back before the DC is released, so the window's DC is left as it
// was found.
int TextHeight(HWND window, HFONT font) {
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return metrics.tmHeight;
}

// Takes edges and passes width and height: bounds {10, 40, 210, 62} become position 10, 40 and
// size 200 by 22. The id travels in the HMENU slot, as child windows take it.
HWND CreateChild(const wchar_t* className, const std::wstring& text, DWORD style, DWORD exStyle,
                 const RECT& bounds, HWND parent, int id, HFONT font) {
    HWND child = CreateWindowExW(exStyle, className, text.c_str(), WS_CHILD | style, bounds.left,
                                 bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                                 parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    // No redraw is asked for, since the window has not been painted yet; the font is set only on
    // success.
    if (child) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

// What a user or a caller set on the field besides its text and styles; the
// fresh field keeps the old one's place in the tab order.
void CopyEditState(HWND from, HWND to) {
    SendMessageW(to, EM_SETLIMITTEXT, SendMessageW(from, EM_GETLIMITTEXT, 0, 0), 0);
    DWORD start = 0, end = 0;
    SendMessageW(from, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    SendMessageW(to, EM_SETSEL, start, end);
    SendMessageW(to, EM_SETMODIFY, SendMessageW(from, EM_GETMODIFY, 0, 0), 0);
    // Placing the new window right after the old one in z-order is what gives it the tab position;
    // the old one is destroyed afterwards.
    SetWindowPos(to, from, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

// edit_ is cleared by the subclass on WM_NCDESTROY, so a field already destroyed along with its
// parent is not destroyed again here.
TWqLabelEdit::~TWqLabelEdit() {
    if (edit_) DestroyWindow(edit_);
    if (label_) DestroyWindow(label_);
}

// With bounds.top 40, kLabelSpacing 3 and a 16-pixel text line, the caption spans 21 to 37. False
// when either window fails; a failed caption leaves the field created.
bool TWqLabelEdit::Create(HWND parent, int id, const RECT& bounds, const std::wstring& caption) {
    HFONT font = FontOf(parent);
    edit_ = CreateChild(WC_EDITW, L"",
                        WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | AlignmentStyle(alignment_),
                        WS_EX_CLIENTEDGE, bounds, parent, id, font);
    if (!edit_) return false;
    // Subclass id 0 with this as reference data; WM_NCDESTROY removes it with the same id.
    SetWindowSubclass(edit_, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
    int labelBottom = bounds.top - kLabelSpacing;
    RECT labelBounds{bounds.left, labelBottom - TextHeight(parent, font), bounds.right,
                     labelBottom};
    label_ = CreateChild(WC_STATICW, caption, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, labelBounds,
                         parent, -1, font);
    return label_ != nullptr;
}

// An edit control takes its alignment when it is created; a changed style is
// not honoured everywhere (Wine ignores it), so the field is made again.
void TWqLabelEdit::SetAlignment(TAlignment alignment) {
    // Before Create only the value is stored, and Create applies it to the first field.
    if (alignment == alignment_) return;
    alignment_ = alignment;
    if (edit_) RecreateEdit();
}

void TWqLabelEdit::RecreateEdit() {
    HWND old = edit_;
    HWND parent = GetParent(old);
    RECT bounds{};
    GetWindowRect(old, &bounds);
    // GetWindowRect gives screen coordinates; both corners are mapped into the parent's client
    // area, which CreateChild expects.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
    // One more character than the text for the terminator, then cut to what was actually copied.
    std::wstring text(GetWindowTextLengthW(old) + 1, L'\0');
    text.resize(GetWindowTextW(old, text.data(), static_cast<int>(text.size())));
    LONG_PTR style = GetWindowLongPtrW(old, GWL_STYLE) & ~kAlignmentStyles;
    HWND fresh = CreateChild(WC_EDITW, text, static_cast<DWORD>(style | AlignmentStyle(alignment_)),
                             static_cast<DWORD>(GetWindowLongPtrW(old, GWL_EXSTYLE)), bounds,
                             parent, GetDlgCtrlID(old),
                             reinterpret_cast<HFONT>(SendMessageW(old, WM_GETFONT, 0, 0)));
    // When the new window cannot be made, the old field stays in place.
    if (!fresh) return;
    CopyEditState(old, fresh);
    // Read before the old field is destroyed, since destroying it moves focus elsewhere.
    bool focused = GetFocus() == old;
    // edit_ points at the new field before the old one is destroyed, so the old one's WM_NCDESTROY
    // finds no match and leaves edit_ alone.
    edit_ = fresh;
    hovering_ = false;  // the old field's mouse tracking ends with it
    SetWindowSubclass(fresh, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
    DestroyWindow(old);
    if (focused) SetFocus(fresh);
}

void TWqLabelEdit::SetBorderBrush(COLORREF color) {
    borderBrush_ = color;
    // Without a field the colour is only stored and shows at the first paint.
    if (edit_) DrawBorder();
}

LRESULT CALLBACK TWqLabelEdit::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR self) {
    auto* edit = reinterpret_cast<TWqLabelEdit*>(self);
    switch (message) {
        case WM_NCPAINT: {
            // The default non-client paint runs first so the frame is drawn over it and not under
            // it.
            LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
            edit->DrawBorder();
            return result;
        }
        case WM_MOUSEMOVE:
            edit->MouseMoved();
            break;
        case WM_MOUSELEAVE:
            edit->MouseLeft();
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(hwnd, SubclassProc, 0);
            if (edit->edit_ == hwnd) edit->edit_ = nullptr;
            break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

void TWqLabelEdit::MouseMoved() {
    if (hovering_) return;
    hovering_ = true;
    // TrackMouseEvent sends one WM_MOUSELEAVE and then stops; MouseLeft clears hovering_, so the
    // next move arms it again.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, edit_, 0};
    TrackMouseEvent(&track);
    DrawBorder();
}

void TWqLabelEdit::MouseLeft() {
    hovering_ = false;
    DrawBorder();
}

// Over the non-client edge: the outer pixel in BorderBrush, the inner one in
// BorderBrush too while hovering, else in the field's background.
void TWqLabelEdit::DrawBorder() {
    HDC dc = GetWindowDC(edit_);
    RECT frame{};
    GetWindowRect(edit_, &frame);
    // Window rect moved to origin 0,0 to match the window DC: a 100 by 24 field gets its outer
    // frame at 0..100 by 0..24 and its inner frame at 1..99 by 1..23.
    OffsetRect(&frame, -frame.left, -frame.top);
    HBRUSH border = CreateSolidBrush(borderBrush_);
    FrameRect(dc, &frame, border);
    InflateRect(&frame, -1, -1);
    // While hovering both rings share one brush, so only one is created and deleted.
    HBRUSH inner = hovering_ ? border : CreateSolidBrush(FieldBackground());
    FrameRect(dc, &frame, inner);
    if (inner != border) DeleteObject(inner);
    DeleteObject(border);
    ReleaseDC(edit_, dc);
}

// The colour the parent paints the field with, asked as the edit itself asks.
COLORREF TWqLabelEdit::FieldBackground() const {
    // Read-only or disabled fields are asked for with WM_CTLCOLORSTATIC, as the edit does; only a
    // solid brush yields a colour, anything else falls back to the matching system colour.
    bool greyed = (GetWindowLongPtrW(edit_, GWL_STYLE) & ES_READONLY) || !IsWindowEnabled(edit_);
    HDC dc = GetDC(edit_);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(edit_), greyed ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                     reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit_)));
    ReleaseDC(edit_, dc);
    LOGBRUSH info{};
    if (brush && GetObjectW(brush, sizeof(info), &info) && info.lbStyle == BS_SOLID)
        return info.lbColor;
    return GetSysColor(greyed ? COLOR_BTNFACE : COLOR_WINDOW);
}

}  // namespace wq
