// The caption strip of the program's borderless dialogs: the title on the
// caption colour, a close picture at the strip's right end with a hand cursor,
// and dragging the window by the strip.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "ui/ui_metrics.h"

namespace wq::ui {

class CaptionStrip {
  public:
    // At 96 DPI: the strip's height, and the close picture's left edge.
    // `titleWeight`: the title font's weight (FW_NORMAL, FW_BOLD, ...).
    CaptionStrip(int height, int closeLeft, LONG titleWeight = FW_NORMAL)
        : height_(height), closeLeft_(closeLeft), titleWeight_(titleWeight) {}

    void SetDpi(Dpi dpi);
    void SetCloseLeft(int closeLeft) { closeLeft_ = closeLeft; }
    int Height() const { return dpi_.Scale(height_); }
    RECT CloseRect() const;

    // The strip across `width` pixels, and the window's one-pixel frame.
    void Paint(HDC dc, const RECT& client, const std::wstring& title) const;

    // The close picture lights up under the mouse; false when nothing changed.
    bool Hover(HWND window, POINT client);
    bool OverClose(POINT client) const;
    bool InStrip(POINT client) const { return client.y >= 0 && client.y < Height(); }
    // WM_SETCURSOR: the hand over the close picture.
    bool SetCursor(HWND window) const;
    // The strip's share of its window's messages: the close picture's hover
    // and cursor, and the title's font when the look changes. Empty for the
    // messages the window handles itself.
    std::optional<LRESULT> OnMessage(HWND window, UINT message, LPARAM lParam);

    // Moves the window with the mouse until the button is released; see-through
    // meanwhile when `alpha` is given.
    static void Drag(HWND window, std::optional<BYTE> alpha);

  private:
    int height_;
    int closeLeft_;
    LONG titleWeight_;
    Dpi dpi_;
    UiFont font_;
    bool closeHot_ = false;
};

}  // namespace wq::ui
