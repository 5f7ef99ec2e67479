// The functions a buoy module exports. The program looks them up by name with
// GetProcAddress, so they are extern "C" with undecorated names. __stdcall is
// the convention of every companion export (on x86-64 it is the one native
// convention); strings are UTF-16.
#pragma once

// The module defines WQ_BUILDING_BUOY_MODULE to export the definitions.
#ifdef WQ_BUILDING_BUOY_MODULE
#define WQ_BUOY_EXPORT __declspec(dllexport)
#else
#define WQ_BUOY_EXPORT
#endif

extern "C" {
// Creates and shows the buoy window (class "TZR_BuoyForm").
WQ_BUOY_EXPORT void __stdcall ShowBuoyForm();
// Closes the buoy window; the module stays loaded.
WQ_BUOY_EXPORT void __stdcall FreeBuoyForm();
// Shows the picture file at `fileName` (a full path).
WQ_BUOY_EXPORT void __stdcall BuoyLoadImage(const wchar_t* fileName);
// Opacity of the buoy window, 0 to 255.
WQ_BUOY_EXPORT void __stdcall SetAlphaBlendvalue(int value);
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
inline constexpr wchar_t kBuoyWindowClass[] = L"TZR_BuoyForm";
// Sent to the buoy window by a second start (lParam kWakeLParam): bring the
// running program forward.
inline constexpr unsigned kWakeMessage = 0x8064;
inline constexpr long long kWakeLParam = 3;

}  // namespace wq::buoy
