// Stands in for the buoy module's window: a top-level window of class
// "TZR_BuoyForm" that appends "wParam lParam" for every wake message (0x8064)
// it receives to the file named on its command line. WM_CLOSE ends it.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>

namespace {

const wchar_t* recordPath = nullptr;

LRESULT CALLBACK BuoyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case 0x8064:
            if (FILE* record = _wfopen(recordPath, L"ab")) {
                std::fprintf(record, "%llu %lld\n", static_cast<unsigned long long>(wParam),
                             static_cast<long long>(lParam));
                std::fclose(record);
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 2) return 2;
    recordPath = argv[1];

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = BuoyProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"TZR_BuoyForm";
    if (!RegisterClassExW(&windowClass)) return 3;
    if (!CreateWindowExW(WS_EX_TOOLWINDOW, L"TZR_BuoyForm", L"buoy", WS_POPUP | WS_VISIBLE, 1100,
                         40, 64, 64, nullptr, nullptr, instance, nullptr))
        return 4;

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}
