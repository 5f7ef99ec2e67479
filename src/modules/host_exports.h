// The functions Zr_Start.exe exports for the modules loaded into its process.
// Modules find them by name in the executable's module
// (GetProcAddress(GetModuleHandleW(nullptr), name)); host_exports.def gives
// the names and ordinals 1 to 5. They must be called on the main thread.
#pragma once

extern "C" {
void __stdcall FormHideShow();
void __stdcall SetTrayMenu();
void __stdcall ItemToFileList(const wchar_t* listName, const wchar_t* itemName,
                              const wchar_t* target);
// `fileName` is relative to the watched desktop folder.
void __stdcall DesktopCreatLnk(const wchar_t* fileName);
void __stdcall ZrMainShow();
}

namespace wq::host {

inline constexpr char kFormHideShow[] = "FormHideShow";
inline constexpr char kSetTrayMenu[] = "SetTrayMenu";
inline constexpr char kItemToFileList[] = "ItemToFileList";
inline constexpr char kDesktopCreatLnk[] = "DesktopCreatLnk";
inline constexpr char kZrMainShow[] = "ZrMainShow";

using FormHideShowProc = decltype(&FormHideShow);
using SetTrayMenuProc = decltype(&SetTrayMenu);
using ItemToFileListProc = decltype(&ItemToFileList);
using DesktopCreatLnkProc = decltype(&DesktopCreatLnk);
using ZrMainShowProc = decltype(&ZrMainShow);

}  // namespace wq::host
