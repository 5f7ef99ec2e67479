/*
 * Paints a vertical bar with a column of grip dots and turns a drag on it into calls of the
 * owner's callback. A button press records where inside the bar it was grabbed and captures the
 * mouse. Each move during the drag maps the pointer into the parent's coordinates and reports that
 * x minus the grab offset, which is where the bar's left edge should go. Release reports one last
 * position, then frees the capture. Losing capture for any reason ends the drag.
 */
#include "ui/splitter.h"

#include <algorithm>

#include "ui/skin_engine.h"
#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

constexpr wchar_t kClassName[] = L"WqSplitter";

}  // namespace

bool Splitter::Create(HWND parent, int controlId) {
    Register({kClassName, nullptr, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
    if (!CreateFrame(kClassName, L"", WS_CHILD | WS_VISIBLE, 0, parent)) return false;
    SetWindowLongPtrW(Handle(), GWLP_ID, controlId);
    // The cursor is stored on the window class, so it applies to every window of this class.
    SetClassLongPtrW(Handle(), GCLP_HCURSOR,
                     reinterpret_cast<LONG_PTR>(LoadCursorW(nullptr, IDC_SIZEWE)));
    return true;
}

LRESULT Splitter::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_LBUTTONDOWN:
            // Cast to short so that an x left of the bar stays negative while the mouse is
            // captured.
            OnButtonDown(static_cast<short>(LOWORD(lParam)));
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(static_cast<short>(LOWORD(lParam)));
            return 0;
        case WM_LBUTTONUP:
            // Where the button comes up is where the splitter stays.
            OnMouseMove(static_cast<short>(LOWORD(lParam)));
            ReleaseCapture();
            return 0;
        case WM_CAPTURECHANGED:
            // This also arrives after the ReleaseCapture of WM_LBUTTONUP, so every drag ends here
            // and later moves report nothing.
            dragging_ = false;
            return 0;
    }
    return DefaultHandler(message, wParam, lParam);
}

// A column of grip dots in the middle.
void Splitter::OnPaint() {
    BufferedPaint paint(Handle());
    RECT client;
    GetClientRect(Handle(), &client);
    SetDCBrushColor(paint.Dc(), ColorOf(CurrentLook().splitter));
    FillRect(paint.Dc(), &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(paint.Dc(), ColorOf(CurrentLook().splitterGrip));
    Dpi dpi = DpiOf(Handle());
    // Five dots, each `dot` pixels square and at least 2, centred, with their tops 4*dot apart: at
    // 96 DPI dot is 2 and the offsets are -16, -8, 0, 8, 16; at 144 DPI dot is 3 and the step is
    // 12.
    int dot = std::max(2, dpi.Scale(2));
    int x = (client.left + client.right - dot) / 2;
    int middle = (client.top + client.bottom) / 2;
    for (int i = -2; i <= 2; ++i) {
        int y = middle + i * 2 * dot * 2;
        RECT rect{x, y, x + dot, y + dot};
        FillRect(paint.Dc(), &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
}

void Splitter::OnButtonDown(int x) {
    // Kept in the bar's own coordinates, so a grab 3 pixels into the bar keeps the bar's left edge
    // 3 pixels left of the pointer.
    grabOffset_ = x;
    dragging_ = true;
    SetCapture(Handle());
}

void Splitter::OnMouseMove(int x) {
    if (!dragging_) return;
    POINT point{x, 0};
    MapWindowPoints(Handle(), GetParent(Handle()), &point, 1);
    moved_(point.x - grabOffset_);
}

}  // namespace wq::ui
