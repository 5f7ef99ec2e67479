// The extension's object as Explorer uses it: it learns the chosen files and
// folders (IShellExtInit), adds one entry captioned with `MenuName` to their
// context menu and, when the entry is chosen, hands them to the program
// (IContextMenu).
#pragma once

#include <windows.h>

#include <shlobj.h>

#include <atomic>
#include <string>
#include <vector>

namespace wq::sys_menu {

class ContextMenuHandler final : public IShellExtInit, public IContextMenu {
  public:
    ContextMenuHandler();
    ~ContextMenuHandler();
    ContextMenuHandler(const ContextMenuHandler&) = delete;
    ContextMenuHandler& operator=(const ContextMenuHandler&) = delete;

    HRESULT __stdcall QueryInterface(REFIID iid, void** object) override;
    ULONG __stdcall AddRef() override;
    ULONG __stdcall Release() override;

    HRESULT __stdcall Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* chosen,
                                 HKEY programClass) override;

    HRESULT __stdcall QueryContextMenu(HMENU menu, UINT position, UINT firstId, UINT lastId,
                                       UINT flags) override;
    HRESULT __stdcall InvokeCommand(CMINVOKECOMMANDINFO* info) override;
    HRESULT __stdcall GetCommandString(UINT_PTR id, UINT type, UINT* reserved, CHAR* text,
                                       UINT size) override;

  private:
    std::atomic<ULONG> references_{1};
    std::vector<std::wstring> paths_;
};

}  // namespace wq::sys_menu
