/*
 * Holds helpers the windows share for DPI, fonts, painting and placement. DpiOf falls back to 96
 * DPI, and the message font comes from the system's non-client metrics for a DPI. BufferedPaint
 * wraps BeginPaint and EndPaint around an off-screen buffer, and MeasuringDc gives TextHeight and
 * TextWidth a memory context holding the font.
 */
#include "ui/ui_metrics.h"

#include <uxtheme.h>

#include <utility>

namespace wq::ui {

Dpi DpiOf(HWND window) {
    UINT dpi = window ? GetDpiForWindow(window) : 0;
    // A null window, or one GetDpiForWindow gives 0 for, counts as 96 DPI.
    return {dpi ? dpi : USER_DEFAULT_SCREEN_DPI};
}

UiFont MessageFont(Dpi dpi, LONG weight) {
    return UiFont(MessageFontOf(dpi, weight));
}

LOGFONTW MessageFontOf(Dpi dpi, LONG weight) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                                    dpi.value)) {
        // Falls back to the system-DPI metrics and sets a 12-pixel character height at the DPI:
        // -18 at 144 DPI.
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        metrics.lfMessageFont.lfHeight = -dpi.Scale(12);
    }
    metrics.lfMessageFont.lfWeight = weight;
    metrics.lfMessageFont.lfQuality = CLEARTYPE_QUALITY;
    return metrics.lfMessageFont;
}

BufferedPaint::BufferedPaint(HWND window) : window_(window) {
    HDC target = BeginPaint(window, &paint_);
    // The buffer covers only the area to repaint.
    buffer_ = BeginBufferedPaint(target, &paint_.rcPaint, BPBF_COMPATIBLEBITMAP, nullptr, &dc_);
    // Without a buffer the drawing goes straight to the window.
    if (!buffer_) dc_ = target;
}

BufferedPaint::~BufferedPaint() {
    // TRUE copies the buffer into the window; that must happen before EndPaint releases the
    // window's context.
    if (buffer_) EndBufferedPaint(buffer_, TRUE);
    EndPaint(window_, &paint_);
}

MeasuringDc::MeasuringDc(HFONT font) : dc_(CreateCompatibleDC(nullptr)) {
    // The old object is selected back before the context is deleted, so the caller's font stays
    // the caller's.
    old_ = SelectObject(dc_, font);
}

MeasuringDc::~MeasuringDc() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
}

int TextHeight(HFONT font) {
    MeasuringDc measuring(font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measuring.Dc(), &metrics);
    // Ascent plus descent, without external leading.
    return metrics.tmHeight;
}

int TextWidth(HFONT font, const wchar_t* text) {
    MeasuringDc measuring(font);
    SIZE size{};
    GetTextExtentPoint32W(measuring.Dc(), text, lstrlenW(text), &size);
    return size.cx;
}

void CenterOnWorkArea(HWND window) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT bounds;
    GetWindowRect(window, &bounds);
    int width = bounds.right - bounds.left;
    int height = bounds.bottom - bounds.top;
    // Work area 0 to 1920 wide and a window of 800 puts its left edge at 560.
    SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::optional<POINT> CursorInClient(HWND window, LPARAM setCursorLParam) {
    POINT point;
    // The low word of WM_SETCURSOR's lParam is the hit-test code; anything outside the client area
    // gives nothing.
    if (LOWORD(setCursorLParam) != HTCLIENT || !GetCursorPos(&point) ||
        !ScreenToClient(window, &point))
        return std::nullopt;
    return point;
}

}  // namespace wq::ui
