// How the side bar looks at one screen DPI: its row sizes, its fonts, and the
// drawing of headers and entries in the skin's colours and font.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "core/views/buttons_bar_layout.h"
#include "ui/ui_metrics.h"

namespace wq::ui {

// What the mouse, the keyboard and the window's state mean for the drawing.
struct BarLook {
    BarPlace hot;
    BarPlace pressed;
    bool focused = false;  // the window has the keyboard focus
    bool enabled = true;
};

class ButtonsBarPainter {
  public:
    ButtonsBarPainter(UINT dpi, HIMAGELIST icons);
    ButtonsBarPainter(const ButtonsBarPainter&) = delete;
    ButtonsBarPainter& operator=(const ButtonsBarPainter&) = delete;

    int HeaderHeight() const { return headerHeight_; }
    int EntryHeight() const { return entryHeight_; }

    // `client` is the window's client area, `clip` the part to draw.
    void Paint(HDC dc, const RECT& client, const RECT& clip, const ButtonsBarLayout& layout,
               const BarLook& look) const;
    // The client width that shows every caption of `layout` in full.
    int ContentWidth(const ButtonsBarLayout& layout) const;

  private:
    struct RowLook {
        bool hot, pressed, selected, focused, enabled;
    };
    int Scale(int pixels) const { return MulDiv(pixels, dpi_, USER_DEFAULT_SCREEN_DPI); }
    RowLook LookOf(BarPlace place, const ButtonsBarLayout& layout, const BarLook& look) const;
    void PaintHeader(HDC dc, RECT row, const ButtonsBarSection& section, RowLook look) const;
    void PaintGlyph(HDC dc, const RECT& row, bool expanded, COLORREF color) const;
    void PaintEntry(HDC dc, RECT row, const ButtonsBarEntry& entry, RowLook look) const;
    void PaintIcon(HDC dc, int image, int x, int y, COLORREF background, bool enabled) const;

    UINT dpi_;
    HIMAGELIST icons_;
    int iconWidth_ = 0;
    int iconHeight_ = 0;
    UiFont captionFont_;
    UiFont headerFont_;
    int captionHeight_ = 0;
    int headerHeight_ = 0;
    int entryHeight_ = 0;
};

}  // namespace wq::ui
