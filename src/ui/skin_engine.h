// The look every program-drawn part paints with: the built-in one until a
// skin is applied. One per process; painters read it at each paint.
#pragma once

#include <windows.h>

#include <string>

#include "core/skin/look.h"

namespace wq::ui {

const skin::Look& CurrentLook();

inline COLORREF ColorOf(skin::Rgb color) {
    return RGB(skin::RedOf(color), skin::GreenOf(color), skin::BlueOf(color));
}

void FillWith(HDC dc, const RECT& rect, skin::Rgb color);

// A line `width` pixels wide along each side of `rect`, inside it.
void FrameWith(HDC dc, const RECT& rect, skin::Rgb color, int width);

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
