/*
 * This is the COM object Explorer creates for a selection. Initialize copies the selection's paths
 * out of its file-drop data, and QueryContextMenu inserts one entry at the offered position using
 * the first command id. InvokeCommand, when the call names that entry by offset 0 or by verb,
 * passes the stored paths and the owning window to HandOver. Each object holds a module lock from
 * construction until its last Release.
 */
#include "modules/sys_menu/context_menu_handler.h"

#include <shellapi.h>
#include <strsafe.h>

#include "core/shell/handed_paths.h"
#include "modules/sys_menu/hand_over.h"
#include "modules/sys_menu/sys_menu_module.h"
#include "platform/program_registry.h"

namespace wq::sys_menu {
namespace {

// The language-independent name of the entry, for callers that invoke it by verb.
constexpr char kVerb[] = "WqLunquoAdd";
constexpr wchar_t kVerbWide[] = L"WqLunquoAdd";
constexpr wchar_t kHelpText[] = L"把选中的文件和目录添加到 Wq-Lunquo.";

// Falls back to kDefaultMenuName when the stored MenuName reads back empty.
std::wstring MenuCaption() {
    std::wstring caption = ReadProgramValue(L"MenuName");
    return caption.empty() ? kDefaultMenuName : caption;
}

std::vector<std::wstring> DroppedPaths(HDROP drop) {
    std::vector<std::wstring> paths;
    // An index of 0xFFFFFFFF makes DragQueryFileW return the number of files instead of a name.
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length excludes the terminator. The copy below passes size + 1 because std::wstring
        // keeps room for its own terminator. A zero-length name is skipped.
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0), L'\0');
        if (path.empty()) continue;
        DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size() + 1));
        paths.push_back(std::move(path));
    }
    return paths;
}

bool IsOwnCommand(const CMINVOKECOMMANDINFO& info) {
    // A numeric verb is an offset from firstId, and only offset 0, the single inserted entry,
    // belongs to this handler. A string verb is compared with kVerb, ignoring case.
    if (IS_INTRESOURCE(info.lpVerb)) return LOWORD(info.lpVerb) == 0;
    return lstrcmpiA(info.lpVerb, kVerb) == 0;
}

}  // namespace

ContextMenuHandler::ContextMenuHandler() {
    LockModule();
}

ContextMenuHandler::~ContextMenuHandler() {
    UnlockModule();
}

HRESULT ContextMenuHandler::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IShellExtInit) {
        *object = static_cast<IShellExtInit*>(this);
    } else if (iid == IID_IContextMenu) {
        *object = static_cast<IContextMenu*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG ContextMenuHandler::AddRef() {
    // The count starts at 1, which stands for the creator's reference.
    return ++references_;
}

ULONG ContextMenuHandler::Release() {
    ULONG left = --references_;
    // Deleting the object also runs the destructor, which releases the module lock.
    if (left == 0) delete this;
    return left;
}

// Explorer hands the selection as a file drop.
HRESULT ContextMenuHandler::Initialize(PCIDLIST_ABSOLUTE, IDataObject* chosen, HKEY) {
    if (!chosen) return E_INVALIDARG;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(chosen->GetData(&format, &medium))) return E_INVALIDARG;
    // The medium is released whether or not the lock succeeds. An empty path list makes Initialize
    // fail with E_INVALIDARG.
    if (auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal))) {
        paths_ = DroppedPaths(drop);
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    return paths_.empty() ? E_INVALIDARG : S_OK;
}

HRESULT ContextMenuHandler::QueryContextMenu(HMENU menu, UINT position, UINT firstId, UINT lastId,
                                             UINT flags) {
    // With CMF_DEFAULTONLY only the default verb is wanted, and a reversed id range leaves no
    // room. Both cases add nothing and report zero ids used.
    if ((flags & CMF_DEFAULTONLY) || firstId > lastId) return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 0);
    std::wstring caption = MenuCaption();
    if (!InsertMenuW(menu, position, MF_BYPOSITION | MF_STRING, firstId, caption.c_str()))
        return HRESULT_FROM_WIN32(GetLastError());
    return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1);  // one id used
}

HRESULT ContextMenuHandler::InvokeCommand(CMINVOKECOMMANDINFO* info) {
    if (!info || !IsOwnCommand(*info)) return E_INVALIDARG;
    return HandOver(paths_, info->hwnd);
}

HRESULT ContextMenuHandler::GetCommandString(UINT_PTR id, UINT type, UINT*, CHAR* text, UINT size) {
    // Only offset 0 exists. Wide requests pass a wchar_t buffer through the CHAR* parameter, with
    // size in characters. There is no ANSI help text, so GCS_HELPTEXTA ends in E_NOTIMPL.
    if (id != 0) return E_INVALIDARG;
    switch (type) {
        case GCS_VALIDATEA:
        case GCS_VALIDATEW:
            return S_OK;
        case GCS_VERBA:
            return StringCchCopyA(text, size, kVerb);
        case GCS_VERBW:
            return StringCchCopyW(reinterpret_cast<wchar_t*>(text), size, kVerbWide);
        case GCS_HELPTEXTW:
            return StringCchCopyW(reinterpret_cast<wchar_t*>(text), size, kHelpText);
    }
    return E_NOTIMPL;
}

}  // namespace wq::sys_menu
