// A stand-in buoy module: it exports the four buoy functions, shows a hidden
// window of the buoy's class, and records every call for the test that loaded it.
#include <windows.h>

#include <string>

#include "modules/buoy_exports.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

std::wstring calls;
HWND buoyWindow = nullptr;

void Record(const std::wstring& call) {
    calls += call + L"\n";
}

}  // namespace

// The calls so far, one a line; the test's own export.
extern "C" __declspec(dllexport) const wchar_t* __stdcall RecordedCalls() {
    return calls.c_str();
}

void __stdcall ShowBuoyForm() {
    Record(L"ShowBuoyForm");
    auto instance = reinterpret_cast<HINSTANCE>(&__ImageBase);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = wq::buoy::kBuoyWindowClass;
    RegisterClassW(&windowClass);
    if (!buoyWindow)
        buoyWindow = CreateWindowExW(0, wq::buoy::kBuoyWindowClass, L"", WS_POPUP, 0, 0, 48, 48,
                                     nullptr, nullptr, instance, nullptr);
}

void __stdcall FreeBuoyForm() {
    Record(L"FreeBuoyForm");
    if (buoyWindow) DestroyWindow(buoyWindow);
    buoyWindow = nullptr;
}

void __stdcall BuoyLoadImage(const wchar_t* fileName) {
    Record(L"BuoyLoadImage " + std::wstring(fileName));
}

void __stdcall SetAlphaBlendvalue(int value) {
    Record(L"SetAlphaBlendvalue " + std::to_wstring(value));
}
