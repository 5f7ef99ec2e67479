// A module the program loads as its buoy, which calls the program's exports
// when a test asks: its hidden window "WqExportCaller" takes WM_APP + 1
// (FormHideShow), WM_APP + 2 (ZrMainShow), WM_APP + 3 (SetTrayMenu), and
// WM_COPYDATA 4 (ItemToFileList: list, item, target, each ending in a null)
// or 5 (DesktopCreatLnk: the file name), so that every call runs on the
// program's main thread as the exports require. WM_APP + 4, sent while the
// tray menu is open, answers its hide/show entry's caption: 1 "隐藏",
// 2 "显示", 0 anything else (a menu can be read only in its own process).
#include <windows.h>

#include <string>
#include <vector>

#include "modules/buoy_exports.h"
#include "modules/host_exports.h"
#include "ui/zr_form_ids.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

HWND callerWindow = nullptr;

template <class Proc>
Proc HostExport(const char* name) {
    return reinterpret_cast<Proc>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), name)));
}

std::vector<std::wstring> Strings(const COPYDATASTRUCT& data) {
    std::wstring block(static_cast<const wchar_t*>(data.lpData), data.cbData / sizeof(wchar_t));
    std::vector<std::wstring> strings;
    for (size_t start = 0; start < block.size();) {
        size_t end = block.find(L'\0', start);
        if (end == std::wstring::npos) end = block.size();
        strings.push_back(block.substr(start, end - start));
        start = end + 1;
    }
    return strings;
}

LRESULT CopyData(const COPYDATASTRUCT& data) {
    std::vector<std::wstring> strings = Strings(data);
    using namespace wq::host;
    if (data.dwData == 4 && strings.size() == 3)
        HostExport<ItemToFileListProc>(kItemToFileList)(strings[0].c_str(), strings[1].c_str(),
                                                        strings[2].c_str());
    else if (data.dwData == 5 && strings.size() == 1)
        HostExport<DesktopCreatLnkProc>(kDesktopCreatLnk)(strings[0].c_str());
    else
        return FALSE;
    return TRUE;
}

LRESULT OpenMenusHideOrShowCaption() {
    DWORD self = GetCurrentProcessId();
    for (HWND menu = FindWindowW(L"#32768", nullptr); menu;
         menu = FindWindowExW(nullptr, menu, L"#32768", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(menu, &owner);
        if (owner != self || !IsWindowVisible(menu)) continue;
        auto popup = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
        wchar_t caption[32] = {};
        GetMenuStringW(popup, IDM_HIDE_OR_SHOW, caption, 32, MF_BYCOMMAND);
        if (std::wstring(caption) == L"隐藏") return 1;
        if (std::wstring(caption) == L"显示") return 2;
    }
    return 0;
}

LRESULT CALLBACK CallerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace wq::host;
    switch (message) {
        case WM_APP + 1:
            HostExport<FormHideShowProc>(kFormHideShow)();
            return 0;
        case WM_APP + 2:
            HostExport<ZrMainShowProc>(kZrMainShow)();
            return 0;
        case WM_APP + 3:
            HostExport<SetTrayMenuProc>(kSetTrayMenu)();
            return 0;
        case WM_APP + 4:
            return OpenMenusHideOrShowCaption();
        case WM_COPYDATA:
            return CopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void __stdcall ShowBuoyForm() {
    if (callerWindow) return;
    auto instance = reinterpret_cast<HINSTANCE>(&__ImageBase);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = CallerProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"WqExportCaller";
    RegisterClassW(&windowClass);
    callerWindow = CreateWindowExW(0, L"WqExportCaller", L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                   nullptr, instance, nullptr);
}

void __stdcall FreeBuoyForm() {
    if (callerWindow) DestroyWindow(callerWindow);
    callerWindow = nullptr;
}

void __stdcall BuoyLoadImage(const wchar_t*) {}

void __stdcall SetAlphaBlendvalue(int) {}
