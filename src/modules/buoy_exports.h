// The functions of a buoy module. The program loads a buoy module at run time
// and finds each function by its undecorated name (the constants below); a
// module built here exports them through buoy.def.
#pragma once

extern "C" {
void __stdcall ShowBuoyForm();
void __stdcall FreeBuoyForm();
void __stdcall BuoyLoadImage(const wchar_t* path);
// Opacity 0 (invisible) to 255 (opaque).
void __stdcall SetAlphaBlendvalue(int value);
}

namespace wq::buoy {

inline constexpr char kShowBuoyForm[] = "ShowBuoyForm";
inline constexpr char kFreeBuoyForm[] = "FreeBuoyForm";
inline constexpr char kBuoyLoadImage[] = "BuoyLoadImage";
inline constexpr char kSetAlphaBlendvalue[] = "SetAlphaBlendvalue";

using ShowBuoyFormProc = decltype(&ShowBuoyForm);
using FreeBuoyFormProc = decltype(&FreeBuoyForm);
using BuoyLoadImageProc = decltype(&BuoyLoadImage);
using SetAlphaBlendvalueProc = decltype(&SetAlphaBlendvalue);

// The buoy window's class; a second start of the program looks for it.
inline constexpr wchar_t kWindowClass[] = L"TZR_BuoyForm";
// Sent to the buoy window by a second start (lParam kWakeLParam): bring the
// running program forward.
inline constexpr unsigned kWakeMessage = 0x8064;
inline constexpr long long kWakeLParam = 3;

}  // namespace wq::buoy
