/*
 * Draws and drives the caption strip of a borderless window. Sizes are kept at 96 DPI and scaled
 * by the last Dpi given, so SetDpi must run before painting, since it also builds the title font.
 * Paint fills the whole client area with the frame colour, then draws the strip, the title and the
 * close cross over the top. OnMessage sends mouse moves and leaves to Hover, which repaints only
 * the close square and asks for a leave notice. Drag hands the window to the system's move loop.
 */
#include "ui/caption_strip.h"

#include <windowsx.h>

#include <algorithm>

#include "ui/skin_engine.h"

namespace wq::ui {
namespace {

constexpr int kCloseSize = 16;
constexpr int kCloseTop = 1;

}  // namespace

void CaptionStrip::SetDpi(Dpi dpi) {
    dpi_ = dpi;
    // The font is rebuilt with the stored weight; a change of look calls this again at the same
    // DPI.
    font_ = SkinFont(dpi, titleWeight_);
}

RECT CaptionStrip::CloseRect() const {
    int left = dpi_.Scale(closeLeft_);
    int top = dpi_.Scale(kCloseTop);
    int size = dpi_.Scale(kCloseSize);
    // A square kCloseSize wide, closeLeft from the left edge and one pixel down, all scaled.
    return {left, top, left + size, top + size};
}

void CaptionStrip::Paint(HDC dc, const RECT& client, const std::wstring& title) const {
    const skin::Look& look = CurrentLook();
    FillWith(dc, client, look.stripFrame);
    // The strip runs from the client's top down to Height().
    RECT strip{client.left, client.top, client.right, Height()};
    FillWith(dc, strip, look.strip);

    HGDIOBJ oldFont = SelectObject(dc, font_.Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorOf(look.stripText));
    RECT text = strip;
    text.left += dpi_.Scale(6);
    // The title stops at the close picture's left edge, ending in an ellipsis if it does not fit.
    text.right = CloseRect().left;
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);

    // The close picture: a cross, on red while the mouse is over it.
    RECT close = CloseRect();
    if (closeHot_) FillWith(dc, close, look.closeHot);
    int inset = dpi_.Scale(4);
    // At least one pixel wide at any DPI.
    HPEN pen = CreatePen(PS_SOLID, std::max(1, dpi_.Scale(1)), ColorOf(look.stripText));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, close.left + inset, close.top + inset, nullptr);
    LineTo(dc, close.right - inset, close.bottom - inset);
    // The second diagonal runs from top-right to bottom-left, with both its ends one pixel further
    // left.
    MoveToEx(dc, close.right - inset - 1, close.top + inset, nullptr);
    LineTo(dc, close.left + inset - 1, close.bottom - inset);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

bool CaptionStrip::Hover(HWND window, POINT client) {
    bool hot = OverClose(client);
    // Unchanged state: nothing is repainted, and the caller learns that from false.
    if (hot == closeHot_) return false;
    closeHot_ = hot;
    RECT close = CloseRect();
    // Only the close square is invalidated, without erasing.
    InvalidateRect(window, &close, FALSE);
    if (hot) {
        // The leave notice is asked for only on entering. When WM_MOUSELEAVE arrives, OnMessage
        // passes (-1,-1), which lies above the close square.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
    }
    return true;
}

bool CaptionStrip::OverClose(POINT client) const {
    RECT close = CloseRect();
    return PtInRect(&close, client);
}

bool CaptionStrip::SetCursor(HWND window) const {
    POINT cursor;
    // Reads the live cursor position, because WM_SETCURSOR does not carry one.
    GetCursorPos(&cursor);
    ScreenToClient(window, &cursor);
    if (!OverClose(cursor)) return false;
    ::SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return true;
}

std::optional<LRESULT> CaptionStrip::OnMessage(HWND window, UINT message, LPARAM lParam) {
    if (message == LookChangedMessage()) {
        // Returns empty so the window also sees the look change.
        SetDpi(dpi_);  // the skin's font for the title
        return std::nullopt;
    }
    switch (message) {
        case WM_MOUSEMOVE:
            Hover(window, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_MOUSELEAVE:
            Hover(window, {-1, -1});
            return 0;
        case WM_SETCURSOR:
            if (SetCursor(window)) return TRUE;
            break;
    }
    return std::nullopt;
}

void CaptionStrip::Drag(HWND window, std::optional<BYTE> alpha) {
    // The capture is released so the system's move loop can take the mouse. The SendMessageW below
    // returns only when the button is released.
    ReleaseCapture();
    LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (alpha) {
        // Made layered only for the drag. The original style is restored afterwards and the
        // window, its frame and its children are repainted.
        SetWindowLongPtrW(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
        SetLayeredWindowAttributes(window, 0, *alpha, LWA_ALPHA);
    }
    SendMessageW(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
    if (alpha) {
        SetWindowLongPtrW(window, GWL_EXSTYLE, style);
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
    }
}

}  // namespace wq::ui
