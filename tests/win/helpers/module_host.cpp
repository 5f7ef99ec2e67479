// A stand-in for Zr_Start.exe that loads the companion modules. Built twice:
// module_host.exe exports the five host functions (host_exports.def) and
// records every call to them; module_host_bare.exe exports none.
//
// Usage: module_host.exe <record file>. It opens a hidden window of class "WqModuleHost" and runs
// what the tests send it as WM_COPYDATA text (on its main thread, as the program would):
//   monitor <n>  SetThread(n), imported at load time from Monitoring.dll; replies its result
//   buoy <dll>   loads a buoy module, records its UpdateLayeredWindow calls, ShowBuoyForm
//   show | free | alpha <n> | image <path>  the other buoy exports
// Records are UTF-8 lines: "<call> <thread id> <argument>".
#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/text/unicode.h"
#include "modules/buoy_exports.h"
#include "modules/host_exports.h"
#include "modules/monitoring/monitoring.h"
#include "platform/module_function.h"

namespace {

const wchar_t* recordPath = nullptr;
HMODULE buoyModule = nullptr;

void Record(const std::string& call, const std::wstring& argument = {}) {
    if (FILE* record = _wfopen(recordPath, L"ab")) {
        std::string line = call + " " + std::to_string(GetCurrentThreadId()) + " " +
                           wq::WideToUtf8(argument) + "\n";
        std::fwrite(line.data(), 1, line.size(), record);
        std::fclose(record);
    }
}

// Sees what the buoy module asks of the system: its import of
// UpdateLayeredWindow is pointed here.
BOOL WINAPI RecordingUpdateLayeredWindow(HWND hwnd, HDC target, POINT* position, SIZE* size,
                                         HDC source, POINT* sourcePosition, COLORREF key,
                                         BLENDFUNCTION* blend, DWORD flags) {
    BOOL done = UpdateLayeredWindow(hwnd, target, position, size, source, sourcePosition, key,
                                    blend, flags);
    std::wstring what = L"alpha=" + std::to_wstring(blend ? blend->SourceConstantAlpha : -1);
    if (size) what += L" size=" + std::to_wstring(size->cx) + L"x" + std::to_wstring(size->cy);
    Record(done ? "UpdateLayeredWindow" : "UpdateLayeredWindowFailed", what);
    return done;
}

// Points `module`'s import of `function` from `library` at `replacement`.
bool RedirectImport(HMODULE module, const char* library, const char* function, void* replacement) {
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
    for (; descriptor->Name; ++descriptor) {
        if (_stricmp(reinterpret_cast<char*>(base + descriptor->Name), library) != 0) continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<char*>(byName->Name), function) != 0) continue;
            DWORD old;
            VirtualProtect(&slots->u1.Function, sizeof(void*), PAGE_READWRITE, &old);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof(void*), old, &old);
            return true;
        }
    }
    return false;
}

template <class Function>
Function BuoyFunction(const char* name) {
    return wq::FindModuleFunction<Function>(buoyModule, name);
}

LRESULT LoadBuoy(const std::wstring& path) {
    buoyModule = LoadLibraryW(path.c_str());
    if (!buoyModule || !RedirectImport(buoyModule, "USER32.dll", "UpdateLayeredWindow",
                                       reinterpret_cast<void*>(&RecordingUpdateLayeredWindow)))
        return 0;
    auto show = BuoyFunction<wq::buoy::ShowBuoyFormProc>(wq::buoy::kShowBuoyForm);
    if (!show) return 0;
    show();
    return 1;
}

LRESULT RunCommand(const std::wstring& command) {
    size_t space = command.find(L' ');
    std::wstring verb = command.substr(0, space);
    std::wstring argument = space == std::wstring::npos ? L"" : command.substr(space + 1);
    if (verb == L"monitor") return SetThread(std::stoi(argument));
    if (verb == L"buoy") return LoadBuoy(argument);
    if (verb == L"show") {
        BuoyFunction<wq::buoy::ShowBuoyFormProc>(wq::buoy::kShowBuoyForm)();
    } else if (verb == L"free") {
        BuoyFunction<wq::buoy::FreeBuoyFormProc>(wq::buoy::kFreeBuoyForm)();
    } else if (verb == L"alpha") {
        BuoyFunction<wq::buoy::SetAlphaBlendvalueProc>(wq::buoy::kSetAlphaBlendvalue)(
            std::stoi(argument));
    } else if (verb == L"image") {
        BuoyFunction<wq::buoy::BuoyLoadImageProc>(wq::buoy::kBuoyLoadImage)(argument.c_str());
    } else {
        return -1;
    }
    return 1;
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COPYDATA: {
            auto* data = reinterpret_cast<COPYDATASTRUCT*>(lParam);
            auto* text = static_cast<const wchar_t*>(data->lpData);
            std::wstring command(text, wcsnlen(text, data->cbData / sizeof(wchar_t)));
            return RunCommand(command);
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

extern "C" {
void __stdcall FormHideShow() {
    Record("FormHideShow");
}
void __stdcall SetTrayMenu() {
    Record("SetTrayMenu");
}
void __stdcall ItemToFileList(const wchar_t* listName, const wchar_t* itemName,
                              const wchar_t* target) {
    Record("ItemToFileList", std::wstring(listName) + L"|" + itemName + L"|" + target);
}
void __stdcall DesktopCreatLnk(const wchar_t* fileName) {
    Record("DesktopCreatLnk", fileName);
}
void __stdcall ZrMainShow() {
    Record("ZrMainShow");
}
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 2) return 2;
    recordPath = argv[1];

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = HostProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"WqModuleHost";
    if (!RegisterClassExW(&windowClass)) return 3;
    if (!CreateWindowExW(0, L"WqModuleHost", L"module host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                         nullptr, nullptr, instance, nullptr))
        return 4;

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
