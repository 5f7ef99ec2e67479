/*
 * Shows the shell's folder browser. A root path is parsed into an item identifier list. A
 * selection path goes to a callback that selects it once the dialog is up. The chosen item is
 * turned back into a file-system path. ItemIdList frees each list the shell hands out when it
 * leaves scope.
 */
#include "platform/folder_browser.h"
#include "platform/com_apartment.h"

#include <shlobj.h>

namespace wq {
namespace {

// Shell item identifiers are allocated by the shell and freed with the COM allocator.
struct ItemIdList {
    PIDLIST_ABSOLUTE pidl = nullptr;
    ItemIdList() = default;
    ItemIdList(const ItemIdList&) = delete;
    ItemIdList& operator=(const ItemIdList&) = delete;
    ~ItemIdList() { CoTaskMemFree(pidl); }
};

// On any failure item.pidl stays null, and the browser then uses the desktop as its root. A name
// parsed from the desktop folder is relative to the desktop, which makes the result an absolute
// list.
void ParseFolder(const std::wstring& path, ItemIdList& item) {
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop))) return;
    std::wstring name = path;  // ParseDisplayName takes a writable string
    PIDLIST_RELATIVE parsed = nullptr;
    if (SUCCEEDED(
            desktop->ParseDisplayName(nullptr, nullptr, name.data(), nullptr, &parsed, nullptr)))
        item.pidl = reinterpret_cast<PIDLIST_ABSOLUTE>(parsed);
    desktop->Release();
}

int CALLBACK SelectWhenInitialized(HWND dialog, UINT message, LPARAM, LPARAM selection) {
    // TRUE tells the dialog that lParam is a path string rather than an item list. The string is
    // request.selection, which lives through the whole modal call.
    if (message == BFFM_INITIALIZED) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, selection);
    return 0;
}

class ShellBrowser final : public FolderBrowser {
  public:
    std::optional<std::wstring> Browse(const FolderBrowseRequest& request) override {
        // Declared first, so it is destroyed after both ItemIdList objects have freed their lists.
        ComApartment apartment;
        ItemIdList root;
        if (!request.root.empty()) ParseFolder(request.root, root);

        wchar_t displayName[MAX_PATH] = {};
        BROWSEINFOW info{};
        info.hwndOwner = request.owner;
        info.pidlRoot = root.pidl;
        info.pszDisplayName = displayName;
        info.lpszTitle = request.title.c_str();
        info.ulFlags = request.flags;
        if (!request.selection.empty()) {
            info.lpfn = SelectWhenInitialized;
            info.lParam = reinterpret_cast<LPARAM>(request.selection.c_str());
        }
        ItemIdList chosen;
        chosen.pidl = SHBrowseForFolderW(&info);
        wchar_t path[MAX_PATH] = {};
        // A chosen item with no file-system path, such as a virtual folder, gives no result.
        if (!chosen.pidl || !SHGetPathFromIDListW(chosen.pidl, path)) return std::nullopt;
        return std::wstring(path);
    }
};

}  // namespace

FolderBrowser& ShellFolderBrowser() {
    static ShellBrowser browser;
    return browser;
}

}  // namespace wq
