// The system's open-file and save-file dialogs.
#pragma once

#include <windows.h>

#include <optional>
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
    std::wstring filter;            // as OpenFileRequest's
    std::wstring defaultExtension;  // added to a name typed without one, without the dot
};

// The full path the user chose; nothing when cancelled. A file of that name
// is replaced without a question, as the caller decides.
std::optional<std::wstring> SaveFileName(const SaveFileRequest& request);

}  // namespace wq
