// The system's open-file and save-file dialogs.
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

struct SaveFileRequest {
    HWND owner = nullptr;
    std::wstring filter;            // as for OpenFileRequest
    std::wstring defaultExtension;  // added to a name typed without one, no dot
};

// The chosen path; empty when the user cancelled.
std::wstring SaveFile(const SaveFileRequest& request);

}  // namespace wq
