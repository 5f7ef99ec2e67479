// The colours of the built-in look, in one place so that a skin can replace
// them later. The body of the window keeps the system's colours.
#pragma once

#include <windows.h>

namespace wq::ui::look {

inline constexpr COLORREF kCaption = RGB(0x24, 0x5A, 0x9E);
inline constexpr COLORREF kCaptionInactive = RGB(0x7A, 0x93, 0xB4);
inline constexpr COLORREF kCaptionText = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kCaptionTextInactive = RGB(0xE6, 0xEC, 0xF4);
inline constexpr COLORREF kCaptionButtonHot = RGB(0x3B, 0x74, 0xBC);
inline constexpr COLORREF kCaptionButtonPressed = RGB(0x1A, 0x44, 0x7A);
inline constexpr COLORREF kCloseHot = RGB(0xE8, 0x11, 0x23);
inline constexpr COLORREF kClosePressed = RGB(0xA8, 0x0F, 0x1C);
inline constexpr COLORREF kFrame = RGB(0x1B, 0x46, 0x7E);
inline constexpr COLORREF kFrameInactive = RGB(0x8A, 0x9B, 0xB3);

// Menu bar, tool bar and panel captions: a light band with a hairline below.
inline constexpr COLORREF kBand = RGB(0xF7, 0xF9, 0xFC);
inline constexpr COLORREF kBandLine = RGB(0xD5, 0xDD, 0xE8);
inline constexpr COLORREF kBandHot = RGB(0xDC, 0xE8, 0xF7);
inline constexpr COLORREF kBandPressed = RGB(0xC3, 0xD7, 0xF0);
inline constexpr COLORREF kBandText = RGB(0x1E, 0x2A, 0x38);
inline constexpr COLORREF kBandTextDisabled = RGB(0x9A, 0xA5, 0xB1);

// The run-list pop-up: white, its slots framed like bevels, a raised slot lit.
inline constexpr COLORREF kPopUp = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kSlotShadow = RGB(0x9A, 0xA5, 0xB1);
inline constexpr COLORREF kSlotLight = RGB(0xE6, 0xEC, 0xF4);
inline constexpr COLORREF kSlotRaisedShadow = RGB(0x5A, 0x6B, 0x80);

}  // namespace wq::ui::look
