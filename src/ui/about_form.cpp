#include "ui/about_form.h"

#include <windowsx.h>

#include "platform/premultiplied_bitmap.h"
#include "ui/caption_strip.h"
#include "ui/modal_loop.h"
#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

// The click areas on the picture, at 96 DPI: left, top and side.
constexpr int kCloseLeft = 258, kCloseTop = 8, kCloseSide = 16;
constexpr int kWebLeft = 22, kWebTop = 46, kWebSide = 41;

// The top left corner that centres `size` on the work area of the monitor
// that `window` is on.
POINT CentredOnWorkArea(HWND window, SIZE size) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    return {work.left + (work.right - work.left - size.cx) / 2,
            work.top + (work.bottom - work.top - size.cy) / 2};
}

}  // namespace

TAboutForm::TAboutForm(ErrorReport& errors, std::function<void(HWND box)> openHomePage)
    : Window(errors), openHomePage_(std::move(openHomePage)) {}

bool TAboutForm::ShowModal(HWND owner) {
    Register({kClassName, nullptr, nullptr, nullptr});
    if (!CreateFrame(kClassName, L"Wq-Lunquo", WS_POPUP, WS_EX_LAYERED, owner)) return false;
    // The box shows on the owner's monitor: its scale.
    dpi_ = DpiOf(owner);
    if (!ShowPicture(owner)) {
        Destroy();
        return false;
    }
    // The window has the keyboard, for Esc.
    RunModal(Handle(), Handle(), [](MSG&) { return false; });
    Destroy();
    return true;
}

LRESULT TAboutForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETCURSOR:
            if (OnSetCursor(lParam)) return TRUE;
            break;
        case WM_LBUTTONDOWN:
            OnButtonDown(PointOf(lParam));
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) ImageClick();
            return 0;
        case WM_CLOSE:
            ImageClick();
            return 0;
    }
    return DefaultHandler(message, wParam, lParam);
}

// The picture, scaled with the DPI, sets the window's size and every pixel
// in one step; the window is centred before it is shown.
bool TAboutForm::ShowPicture(HWND owner) {
    std::optional<PremultipliedBitmap> picture =
        PremultipliedBitmap::FromResource(GetModuleHandleW(nullptr), L"ABOUT", L"PNG", dpi_.value);
    if (!picture) return false;
    SIZE size = picture->Size();
    POINT at = CentredOnWorkArea(owner, size);
    POINT origin{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, picture->Handle());
    BOOL shown =
        UpdateLayeredWindow(Handle(), screen, &at, &size, memory, &origin, 0, &blend, ULW_ALPHA);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shown != FALSE;
}

TAboutForm::Spot TAboutForm::SpotAt(POINT point) const {
    auto within = [&](int left, int top, int side) {
        RECT area{dpi_.Scale(left), dpi_.Scale(top), dpi_.Scale(left + side),
                  dpi_.Scale(top + side)};
        return PtInRect(&area, point) != FALSE;
    };
    if (within(kCloseLeft, kCloseTop, kCloseSide)) return Spot::Close;
    if (within(kWebLeft, kWebTop, kWebSide)) return Spot::Web;
    return Spot::Elsewhere;
}

// The hand over the two areas.
bool TAboutForm::OnSetCursor(LPARAM lParam) {
    std::optional<POINT> point = CursorInClient(Handle(), lParam);
    if (!point || SpotAt(*point) == Spot::Elsewhere) return false;
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return true;
}

void TAboutForm::OnButtonDown(POINT point) {
    switch (SpotAt(point)) {
        case Spot::Close:
            return ImageClick();
        case Spot::Web:
            return IMGOPENURLClick();
        case Spot::Elsewhere:
            return CaptionStrip::Drag(Handle(), std::nullopt);
    }
}

void TAboutForm::ImageClick() {
    HideModal(Handle());
}

void TAboutForm::IMGOPENURLClick() {
    openHomePage_(Handle());
}

}  // namespace wq::ui
