#include "ui/ui_metrics.h"

#include <uxtheme.h>

#include <utility>

namespace wq::ui {

Dpi DpiOf(HWND window) {
    UINT dpi = window ? GetDpiForWindow(window) : 0;
    return {dpi ? dpi : USER_DEFAULT_SCREEN_DPI};
}

namespace {

// The system's fonts at the DPI; without the DPI-aware call, the scaled
// 9-point size in the unscaled face.
NONCLIENTMETRICSW NonClientMetrics(Dpi dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                                    dpi.value)) {
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        metrics.lfMessageFont.lfHeight = -dpi.Scale(12);
        metrics.lfMenuFont.lfHeight = -dpi.Scale(12);
    }
    return metrics;
}

}  // namespace

UiFont MessageFont(Dpi dpi, LONG weight) {
    LOGFONTW font = NonClientMetrics(dpi).lfMessageFont;
    font.lfWeight = weight;
    font.lfQuality = CLEARTYPE_QUALITY;
    return UiFont(font);
}

UiFont MenuFont(Dpi dpi) {
    LOGFONTW font = NonClientMetrics(dpi).lfMenuFont;
    font.lfQuality = CLEARTYPE_QUALITY;
    return UiFont(font);
}

BufferedPaint::BufferedPaint(HWND window) : window_(window) {
    HDC target = BeginPaint(window, &paint_);
    buffer_ = BeginBufferedPaint(target, &paint_.rcPaint, BPBF_COMPATIBLEBITMAP, nullptr, &dc_);
    // Without a buffer the drawing goes straight to the window.
    if (!buffer_) dc_ = target;
}

BufferedPaint::~BufferedPaint() {
    if (buffer_) EndBufferedPaint(buffer_, TRUE);
    EndPaint(window_, &paint_);
}

namespace {

class WindowDc {
  public:
    WindowDc(HWND window, HFONT font) : window_(window), dc_(GetDC(window)) {
        old_ = SelectObject(dc_, font);
    }
    ~WindowDc() {
        SelectObject(dc_, old_);
        ReleaseDC(window_, dc_);
    }
    HDC Get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace

int TextHeight(HWND window, HFONT font) {
    WindowDc dc(window, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.Get(), &metrics);
    return metrics.tmHeight;
}

int TextWidth(HWND window, HFONT font, const wchar_t* text) {
    WindowDc dc(window, font);
    SIZE size{};
    GetTextExtentPoint32W(dc.Get(), text, lstrlenW(text), &size);
    return size.cx;
}

void CenterOnWorkArea(HWND window) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT bounds;
    GetWindowRect(window, &bounds);
    int width = bounds.right - bounds.left;
    int height = bounds.bottom - bounds.top;
    SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::optional<POINT> CursorInClient(HWND window, LPARAM setCursorLParam) {
    POINT point;
    if (LOWORD(setCursorLParam) != HTCLIENT || !GetCursorPos(&point) ||
        !ScreenToClient(window, &point))
        return std::nullopt;
    return point;
}

}  // namespace wq::ui
