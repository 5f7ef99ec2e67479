// What the parts of SysMenu.dll share: the module, its class and its count of
// live objects, which keeps it loaded while any is in use.
#pragma once

#include <windows.h>

#include <string>

namespace wq::sys_menu {

// {E549B0D7-AAE6-4768-8E3B-62F067A0748C}
inline constexpr CLSID kExtensionClass = {
    0xe549b0d7, 0xaae6, 0x4768, {0x8e, 0x3b, 0x62, 0xf0, 0x67, 0xa0, 0x74, 0x8c}};
inline constexpr wchar_t kExtensionClassText[] = L"{E549B0D7-AAE6-4768-8E3B-62F067A0748C}";

HMODULE ModuleHandle();
std::wstring ModulePath();

// Every COM object of the module holds the module while it lives.
void LockModule();
void UnlockModule();

}  // namespace wq::sys_menu
