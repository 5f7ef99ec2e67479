// The look every program-drawn part paints with: the built-in one until a
// skin is applied. One per process; painters read it at each paint.
#pragma once

#include <windows.h>

#include <string>

#include "core/skin/look.h"
#include "ui/ui_metrics.h"

namespace wq::ui {

const skin::Look& CurrentLook();

inline COLORREF ColorOf(skin::Rgb color) {
    return RGB(skin::RedOf(color), skin::GreenOf(color), skin::BlueOf(color));
}

void FillWith(HDC dc, const RECT& rect, skin::Rgb color);

// A line `width` pixels wide along each side of `rect`, inside it.
void FrameWith(HDC dc, const RECT& rect, skin::Rgb color, int width);

// The font of the text the program draws itself (main window, menus, header
// strips): the skin's face and size, or the system's message font for what the
// skin leaves out and for a face that is not installed.
UiFont SkinFont(Dpi dpi, LONG weight = FW_NORMAL);

// A row of the skin's height at the DPI, or taller when its text needs it.
int SkinRow(Dpi dpi, int designedHeight, int textHeight);

// Draws the part of the bitmap file, stretched over `whole`, that lies in
// `area`; false, drawing nothing, for a look without that picture.
bool PaintPicture(HDC dc, const std::string& picture, const RECT& whole, const RECT& area);

// For WM_CTLCOLOR*: the control's text and background in these colours.
LRESULT ColoredControl(HDC dc, skin::Rgb text, skin::Rgb background);

// Loads the skin file and applies it. A file that is missing or damaged
// applies the built-in look instead, silently; false then.
bool ApplySkinFile(const std::wstring& path);

// Makes the look current, tells every top-level window of the thread with
// LookChangedMessage() and repaints them with all their children.
void ApplyLook(const skin::Look& look);

// Windows that hand colours to controls (a list view's colours) hand them
// again when they get this message.
UINT LookChangedMessage();

}  // namespace wq::ui
