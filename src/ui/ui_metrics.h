// Sizes and fonts of the main window's parts at one screen DPI.
#pragma once

#include <windows.h>
#include <windowsx.h>

#include <uxtheme.h>

#include <optional>
#include <utility>

namespace wq::ui {

struct Dpi {
    UINT value = USER_DEFAULT_SCREEN_DPI;
    int Scale(int pixels) const {
        return MulDiv(pixels, static_cast<int>(value), USER_DEFAULT_SCREEN_DPI);
    }
};

Dpi DpiOf(HWND window);

// The client point of a mouse message.
inline POINT PointOf(LPARAM lParam) {
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// WM_SETCURSOR over the client area: where the mouse is, in client
// coordinates; nothing over the frame.
std::optional<POINT> CursorInClient(HWND window, LPARAM setCursorLParam);

// A font owned for as long as the object lives.
class UiFont {
  public:
    UiFont() = default;
    explicit UiFont(const LOGFONTW& font) : font_(CreateFontIndirectW(&font)) {}
    ~UiFont() {
        if (font_) DeleteObject(font_);
    }
    UiFont(UiFont&& other) noexcept : font_(other.font_) { other.font_ = nullptr; }
    UiFont& operator=(UiFont&& other) noexcept {
        std::swap(font_, other.font_);
        return *this;
    }
    UiFont(const UiFont&) = delete;
    UiFont& operator=(const UiFont&) = delete;
    HFONT Handle() const { return font_; }

  private:
    HFONT font_ = nullptr;
};

// The system's message font at the DPI, which on Chinese systems is a
// Chinese UI face; `weight` FW_NORMAL or FW_SEMIBOLD.
UiFont MessageFont(Dpi dpi, LONG weight = FW_NORMAL);
LOGFONTW MessageFontOf(Dpi dpi, LONG weight = FW_NORMAL);

// WM_PAINT drawn off screen and copied in one step, so that nothing flickers.
// The thread must have called BufferedPaintInit.
class BufferedPaint {
  public:
    explicit BufferedPaint(HWND window);
    ~BufferedPaint();
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;
    HDC Dc() const { return dc_; }
    const RECT& Area() const { return paint_.rcPaint; }

  private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HPAINTBUFFER buffer_ = nullptr;
    HDC dc_ = nullptr;
};

// Places the window in the middle of the work area, keeping its size.
void CenterOnWorkArea(HWND window);

// A memory device context with a font selected, for measuring text. A
// window's own context would cost a visible region from the window manager
// (under Wine a round trip to its server each time) for no other use.
class MeasuringDc {
  public:
    explicit MeasuringDc(HFONT font);
    ~MeasuringDc();
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;
    HDC Dc() const { return dc_; }

  private:
    HDC dc_;
    HGDIOBJ old_;
};

// The height of a line of text in the font.
int TextHeight(HFONT font);
int TextWidth(HFONT font, const wchar_t* text);

}  // namespace wq::ui
