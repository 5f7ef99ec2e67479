/*
 * A child window for one run-list slot. It paints a bevelled frame and the centred icon of its
 * run, and passes mouse-move, mouse-leave and click events to its owner with its own index through
 * Events. A click is tracked with the mouse capture: the press sets pressed_, and the release
 * counts only on the slot itself.
 */
#include "ui/run_list_slot.h"

#include <windowsx.h>

#include <algorithm>

#include "ui/skin_engine.h"
#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

constexpr wchar_t kClassName[] = L"TRunListSlot";
// The shell's large icons, at 96 DPI.
constexpr int kIconSize = 32;

// The DC brush takes a colour per fill, so no brush objects are created or freed.
void FillWith(HDC dc, const RECT& rect, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// A bevel of `width` pixels: `topLeft` along the top and left edges,
// `bottomRight` along the others.
void DrawBevel(HDC dc, const RECT& rect, int width, COLORREF topLeft, COLORREF bottomRight) {
    FillWith(dc, {rect.left, rect.top, rect.right, rect.top + width}, topLeft);
    FillWith(dc, {rect.left, rect.top, rect.left + width, rect.bottom}, topLeft);
    // Drawn after the left edge, so the bottom-left corner takes the bottomRight colour.
    FillWith(dc, {rect.left, rect.bottom - width, rect.right, rect.bottom}, bottomRight);
    // Starts below the top edge, so the top-right corner keeps the topLeft colour.
    FillWith(dc, {rect.right - width, rect.top + width, rect.right, rect.bottom}, bottomRight);
}

}  // namespace

bool RunListSlot::Create(HWND parent, int controlId) {
    Register({kClassName, nullptr, nullptr, nullptr});
    if (!CreateFrame(kClassName, L"", WS_CHILD | WS_VISIBLE, 0, parent)) return false;
    // The id is set after creation because CreateFrame takes none.
    SetWindowLongPtrW(Handle(), GWLP_ID, controlId);
    return true;
}

LRESULT RunListSlot::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove();
            return 0;
        case WM_MOUSELEAVE:
            events_.mouseLeave(index_);
            return 0;
        case WM_LBUTTONDOWN:
            OnButtonDown();
            return 0;
        case WM_LBUTTONUP:
            OnButtonUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_CAPTURECHANGED:
            // Losing the capture to another window cancels the press, so a later release is not a
            // click.
            pressed_ = false;
            return 0;
    }
    return DefaultHandler(message, wParam, lParam);
}

void RunListSlot::SetRun(const std::wstring& hint, UniqueIcon icon) {
    SetWindowTextW(Handle(), hint.c_str());
    icon_ = std::move(icon);
    InvalidateRect(Handle(), nullptr, FALSE);
}

void RunListSlot::SetRaised(bool raised) {
    // No repaint when the state is unchanged.
    if (raised == raised_) return;
    raised_ = raised;
    InvalidateRect(Handle(), nullptr, FALSE);
}

void RunListSlot::OnPaint() {
    BufferedPaint paint(Handle());
    RECT client;
    GetClientRect(Handle(), &client);
    Dpi dpi = DpiOf(Handle());
    // At least one pixel wide at any DPI.
    int edge = std::max(1, dpi.Scale(1));
    // Raised: the hot fill with the light edge top-left; otherwise the shadow edge goes top-left,
    // so the slot looks sunken.
    if (raised_) {
        FillWith(paint.Dc(), client, ColorOf(CurrentLook().popUpHot));
        DrawBevel(paint.Dc(), client, edge, ColorOf(CurrentLook().popUp),
                  ColorOf(CurrentLook().slotRaisedShadow));
    } else {
        FillWith(paint.Dc(), client, ColorOf(CurrentLook().popUp));
        DrawBevel(paint.Dc(), client, edge, ColorOf(CurrentLook().slotShadow),
                  ColorOf(CurrentLook().slotLight));
    }
    if (!icon_) return;
    int size = dpi.Scale(kIconSize);
    // Centred: with a 41-pixel client and a 32-pixel icon the offset is (41 − 32) / 2 = 4.
    DrawIconEx(paint.Dc(), (client.right - size) / 2, (client.bottom - size) / 2, icon_.get(), size,
               size, 0, nullptr, DI_NORMAL);
}

// Asked again at every move: a slot hidden under the mouse may never have
// heard that the mouse left.
void RunListSlot::OnMouseMove() {
    // TME_LEAVE is one-shot, so each WM_MOUSELEAVE needs a new request.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
    TrackMouseEvent(&track);
    events_.mouseMove(index_);
}

// A click is a press and a release on the same slot.
void RunListSlot::OnButtonDown() {
    pressed_ = true;
    // With the capture, the release arrives here even when it happens outside the slot.
    SetCapture(Handle());
}

void RunListSlot::OnButtonUp(POINT client) {
    if (!pressed_) return;
    // Releasing sends WM_CAPTURECHANGED, which clears pressed_.
    ReleaseCapture();
    RECT rect;
    GetClientRect(Handle(), &rect);
    // Released outside the client rectangle, the press ends with no click; PtInRect excludes the
    // right and bottom edges.
    if (PtInRect(&rect, client)) events_.click(index_);
}

}  // namespace wq::ui
