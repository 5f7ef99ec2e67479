// A stand-in for the context-menu extension SysMenu.dll. Its self-registration
// functions append a line per call to "sys_menu_calls.txt" beside the module:
// the call, then the caption and store path they find in the registry as the
// extension reads them; and they answer the status written in
// "sys_menu_status.txt" there (0 without that file).
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/text/unicode.h"
#include "platform/program_registry.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

std::filesystem::path ModuleFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

HRESULT Record(const char* call) {
    std::ofstream calls(ModuleFolder() / L"sys_menu_calls.txt", std::ios::app | std::ios::binary);
    calls << call << "|" << wq::WideToUtf8(wq::ReadProgramValue(L"MenuName")) << "|"
          << wq::WideToUtf8(wq::ReadProgramValue(L"FileConfig")) << "\n";
    long status = 0;
    std::ifstream(ModuleFolder() / L"sys_menu_status.txt") >> status;
    return static_cast<HRESULT>(status);
}

}  // namespace

extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer() {
    return Record("register");
}

extern "C" __declspec(dllexport) HRESULT __stdcall DllUnregisterServer() {
    return Record("unregister");
}
