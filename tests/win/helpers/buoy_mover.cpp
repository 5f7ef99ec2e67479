// Moves the buoy of FWDLL\Buoy.dll beside it, as a user would, so that the
// module writes its position into the program folder's Config.ini:
//
//   buoy_mover <moves>
//
// Move i shows the buoy, puts it at (100 + i, 50 + i) and frees it: the
// module saves where the buoy was when its window goes. Exit code 0 when
// every move was made, 2 when the module or its window is missing.
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "modules/buoy_exports.h"
#include "platform/module_function.h"

namespace {

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

HWND BuoyWindow() {
    struct Search {
        HWND found = nullptr;
    } search;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM param) -> BOOL {
            wchar_t name[32] = {};
            GetClassNameW(hwnd, name, 32);
            if (std::wstring(name) != wq::buoy::kBuoyWindowClass) return TRUE;
            reinterpret_cast<Search*>(param)->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2) return 1;
    const int moves = _wtoi(argv[1]);
    wchar_t self[MAX_PATH];
    std::wstring folder(self, GetModuleFileNameW(nullptr, self, MAX_PATH));
    folder.resize(folder.find_last_of(L'\\') + 1);
    HMODULE module = LoadLibraryW((folder + L"FWDLL\\Buoy.dll").c_str());
    auto show = wq::FindModuleFunction<wq::buoy::ShowBuoyFormProc>(module, wq::buoy::kShowBuoyForm);
    auto free = wq::FindModuleFunction<wq::buoy::FreeBuoyFormProc>(module, wq::buoy::kFreeBuoyForm);
    if (!show || !free) return 2;
    for (int i = 0; i < moves; ++i) {
        show();
        PumpMessages();
        HWND buoy = BuoyWindow();
        if (!buoy) return 2;
        SetWindowPos(buoy, nullptr, 100 + i, 50 + i, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages();
        free();
        PumpMessages();
    }
    return 0;
}
