// The system's open-file dialog for the add and edit dialog's pickers.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace wq {

struct OpenFileRequest {
    HWND owner = nullptr;
    // Pairs of description and patterns, each part after a "|":
    // "ICO      FILE|*.ico" or "(Exe, Lnk)    File|*.exe;*.lnk|All      File|*.*".
    std::wstring filter;
    std::wstring folder;    // where the dialog opens; empty: where it last was
    std::wstring fileName;  // the name it proposes
    bool multiple = false;
};

// The chosen files' full paths, shortcuts as themselves, not their targets;
// none when the user cancelled. The read-only box is hidden and the dialog
// can be resized.
std::vector<std::wstring> OpenFiles(const OpenFileRequest& request);

}  // namespace wq
